/*
 * Tests ZoneColumnOrder, which maps each display column to a number 1..49, grouping numbers by
 * zone letter. Groups are ordered by their smallest number. With only 2 and 5 in A, the unlettered
 * group starts at 1 and comes first. In the mixed case, C starts at 1, the unlettered numbers at 2
 * and B at 3. That puts B's 3 and 40 in the last two columns.
 */
#include "core/ZoneOrder.h"

#include <gtest/gtest.h>

using namespace cq;

TEST(ZoneColumnOrder, GroupsByLetterInOrderOfEachZonesSmallestNumber)
{
    NumberMarks standard;
    for (int i = 1; i <= 49; ++i)
        standard.number[i].zone = i <= 11 ? U'A' : i <= 22 ? U'B' : i <= 33 ? U'C' : U'D';
    const ColumnOrder same = ZoneColumnOrder(standard);
    for (int i = 1; i <= 49; ++i)
        EXPECT_EQ(same[i], i);

    NumberMarks two;
    two.number[2].zone = U'A';
    two.number[5].zone = U'A';
    const ColumnOrder order = ZoneColumnOrder(two);
    std::vector<int> expected = {1, 3, 4};
    for (int i = 6; i <= 49; ++i)
        expected.push_back(i);
    expected.push_back(2);
    expected.push_back(5);
    EXPECT_EQ(std::vector<int>(order.begin() + 1, order.end()), expected);

    NumberMarks mixed; // a blue joins the red group of its letter
    mixed.number[3].zone = U'B';
    mixed.number[40].zone = U'B';
    mixed.number[1].zone = U'C';
    const ColumnOrder m = ZoneColumnOrder(mixed);
    EXPECT_EQ(m[1], 1);
    EXPECT_EQ(m[2], 2);
    EXPECT_EQ(m[48], 3);
    EXPECT_EQ(m[49], 40);
}
