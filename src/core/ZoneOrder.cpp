/*
 * Each pass takes the smallest untaken position as a group's lead and appends every later untaken
 * position of its zone; zones A, B, A for positions 1..3 give order 1, 3, 2.
 */
#include "ZoneOrder.h"

namespace cq {

ColumnOrder ZoneColumnOrder(const NumberMarks& marks, const GameShape& shape)
{
    const int positions = shape.positions();
    ColumnOrder order{};
    bool taken[NumberCount + 1] = {};
    int i = 1;
    while (i <= positions) {
        int lead = 1;
        while (taken[lead])
            ++lead;
        order[i] = lead;
        taken[lead] = true;
        for (int k = lead + 1; k <= positions; ++k) {
            if (!taken[k] && marks.number[k].zone == marks.number[lead].zone) {
                order[++i] = k;
                taken[k] = true;
            }
        }
        ++i;
    }
    return order;
}

} // namespace cq
