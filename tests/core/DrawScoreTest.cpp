/*
 * Checks ScoreTicket on hand-built ticket and draw pairs: reds count by value in any order, a draw
 * red equal to the ticket's blue is no blue hit, and a repeated ticket red counts each time. Entry
 * 0 is zero throughout, entries 1–6 hold reds and entry 7 holds the blue.
 */
#include "core/DrawScore.h"

#include <gtest/gtest.h>

using namespace cq;

TEST(DrawScore, CountsRedsFoundAndTheBlue)
{
    struct Case { const char* what; Combination ticket, draw; int reds, blue; };
    const Case cases[] = {
        {"three reds and the blue", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 10, 11, 12, 7}, 3, 1},
        {"nothing in common", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 20, 21, 22, 23, 24, 25, 8}, 0, 0},
        {"all six in another order", {0, 1, 2, 3, 4, 5, 6, 9}, {0, 6, 5, 4, 3, 2, 1, 7}, 6, 0},
        {"a red of the draw equal to the ticket's blue is no blue hit", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 7, 8, 9, 10, 11, 12, 13}, 0, 0},
        {"a repeated ticket red counts each time", {0, 5, 5, 9, 10, 11, 12, 1}, {0, 5, 20, 21, 22, 23, 24, 2}, 2, 0},
    };
    for (const Case& c : cases) {
        const DrawScore s = ScoreTicket(c.ticket, c.draw);
        EXPECT_EQ(s.redHits, c.reds) << c.what;
        EXPECT_EQ(s.blueHit, c.blue) << c.what;
    }
}
