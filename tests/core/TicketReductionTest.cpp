/*
 * Tests ReduceTickets, the greedy pass that marks each row kept or removed according to how many
 * points it shares with earlier kept rows. Hand-worked cases pin the scoring rules: unsorted reds,
 * repeated reds, out-of-range numbers and odd blues. Random clustered logs, a search result and a
 * selected-numbers log are compared with reference::Reduce through expectSameReduction. The last
 * test checks the rule itself: a row is removed exactly when an earlier kept row scores at least
 * the level against it.
 */
#include "ClusteredTickets.h"
#include "GenerationSupport.h"
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "ReferenceShrink.h"
#include "core/CombineSelected.h"
#include "core/SearchTickets.h"
#include "core/TicketReduction.h"

#include <gtest/gtest.h>

#include <random>

using namespace cq;

namespace {

using fixture::ticket;

// Runs reference::Reduce and ReduceTickets on separate copies of the same starting marks, then
// compares the removed count and every mark.
void expectSameReduction(const std::vector<Combination>& rows, const std::vector<std::int8_t>& before,
                         int level, const std::string& what)
{
    std::vector<std::int8_t> expected = before;
    const std::int32_t expectedRemoved = reference::Reduce(rows, expected, level);
    std::vector<std::int8_t> got = before;
    const std::int32_t removed = ReduceTickets(rows, got, level);
    EXPECT_EQ(removed, expectedRemoved) << what << " level " << level;
    EXPECT_TRUE(got == expected) << what << " level " << level;
}

} // namespace

TEST(TicketReduction, WorkedExample)
{
    const std::vector<Combination> rows = {
        ticket({1, 2, 3, 4, 5, 6, 7}), ticket({1, 2, 3, 4, 5, 7, 7}),
        ticket({1, 2, 3, 4, 5, 8, 9}), ticket({10, 11, 12, 13, 14, 15, 7})};
    struct Case { int level; std::vector<std::int8_t> marks; };
    // Worked through the rows: row 2 scores 6 against row 1 (reds 1..5 plus blue 7), so every
    // level from 4 to 6 removes it. Row 3 scores 5 against row 1 (reds 1..5, other blue), so it is
    // removed at 5 and 4 but kept at 6. Row 4 shares only the blue. Level 0 leaves every mark
    // undecided.
    const Case cases[] = {
        {6, {1, -1, 1, 1}}, {5, {1, -1, -1, 1}}, {4, {1, -1, -1, 1}}, {0, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        std::vector<std::int8_t> marks(rows.size(), MarkUndecided);
        const std::int32_t removed = ReduceTickets(rows, marks, c.level);
        EXPECT_EQ(marks, c.marks) << "level " << c.level;
        // The returned count equals the number of rows marked -1.
        EXPECT_EQ(removed, std::count(c.marks.begin(), c.marks.end(), -1)) << "level " << c.level;
    }
}

TEST(TicketReduction, SmallCasesOfTheGreedyOrder)
{
    struct Case {
        const char* what;
        std::vector<Combination> rows;
        int level;
        std::vector<std::int8_t> marks;
    };
    // Traced cases, with reds first and blue last. In "a removed row covers nothing", row 3 scores
    // 5 against row 1 but 6 against the removed row 2, so it is kept. In "a repeated red", the red
    // 1 appears four times in row 2 and scores 4. In "outside 1..33", only 3, 4, 5 and the blue
    // count, giving 4 points, which is below level 5.
    const Case cases[] = {
        {"same reds, other blue: six points", {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({1, 2, 3, 4, 5, 6, 2})}, 6, {1, -1}},
        {"same reds, other blue at level 5", {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({1, 2, 3, 4, 5, 6, 2})}, 5, {1, -1}},
        {"no shared number keeps all",
         {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({7, 8, 9, 10, 11, 12, 2}), ticket({13, 14, 15, 16, 17, 18, 3})}, 4, {1, 1, 1}},
        {"a removed row covers nothing after it",
         {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({1, 2, 3, 4, 5, 9, 1}), ticket({1, 2, 3, 4, 9, 10, 1})}, 6, {1, -1, 1}},
        {"unsorted reds count the same points",
         {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({6, 5, 4, 3, 2, 1, 2})}, 6, {1, -1}},
        {"a repeated red scores each time it appears",
         {ticket({1, 2, 3, 20, 21, 22, 1}), ticket({1, 1, 1, 1, 30, 31, 9})}, 4, {1, -1}},
        {"numbers outside 1..33 score nothing",
         {ticket({0, 40, 3, 4, 5, 6, 1}), ticket({0, 40, 3, 4, 5, 7, 1})}, 5, {1, 1}},
        {"an odd blue still scores when equal",
         {ticket({1, 2, 3, 4, 5, 6, 0}), ticket({1, 2, 3, 4, 5, 9, 0})}, 6, {1, -1}},
    };
    for (const Case& c : cases) {
        std::vector<std::int8_t> marks(c.rows.size(), MarkUndecided);
        ReduceTickets(c.rows, marks, c.level);
        EXPECT_EQ(marks, c.marks) << c.what;
        // The same rows are also checked against the reference from all-zero starting marks.
        expectSameReduction(c.rows, std::vector<std::int8_t>(c.rows.size(), 0), c.level, c.what);
    }
}

TEST(TicketReduction, MatchesThePairwiseFormOnRandomLogs)
{
    std::mt19937 rng(99);
    for (int run = 0; run < 40; ++run) {
        const int pool = std::uniform_int_distribution<int>(8, 33)(rng);
        std::vector<Combination> rows = fixture::ClusteredTickets(rng, std::uniform_int_distribution<int>(1, 1500)(rng), pool);
        // Rows typed by hand: unsorted, repeated or out-of-range numbers.
        for (Combination& t : rows) {
            // About one row in 31 is altered: one slot gets a value in -1..40, then slot 1 is
            // swapped with a random red slot.
            if (std::uniform_int_distribution<int>(0, 30)(rng) == 0) {
                t[std::uniform_int_distribution<int>(1, 7)(rng)] =
                    static_cast<std::int16_t>(std::uniform_int_distribution<int>(-1, 40)(rng));
                std::swap(t[1], t[std::uniform_int_distribution<int>(1, 6)(rng)]);
            }
        }
        std::vector<std::int8_t> before(rows.size(), 0);
        for (auto& m : before)
            m = std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? -1 : 0; // removed by the filters
        // Besides 4..6, levels 7 (every number shared) and 3 are covered.
        for (int level : {4, 5, 6, 7, 3})
            expectSameReduction(rows, before, level, "run " + std::to_string(run));
    }
}

TEST(TicketReduction, MatchesThePairwiseFormOnGeneratedLogs)
{
    // A search result from a real window, and a selected-numbers log.
    const auto draws = fixture::ReadHistory(CQ_HISTORY_FILE);
    FilterSettings s = fixture::PassEverything();
    s.params.kind[KindSpan].slot[1] = {true, 10, 14};
    fixture::Collected searched;
    SearchTickets(s, fixture::WindowBefore(draws, 3000), searched.sink());
    // The search result is capped at 6000 rows, which bounds the work of the pairwise reference.
    searched.tickets.resize(std::min<std::size_t>(searched.tickets.size(), 6000));

    NumberSelection sel;
    for (int n : {2, 5, 8, 11, 13, 17, 19, 23, 29, 31, 33})
        sel.reds |= std::uint64_t{1} << n;
    // 0b1011010 sets bits 1, 3, 4 and 6; shifted left once, they select blues 2, 4, 5 and 7.
    sel.blues = 0b1011010 << 1;
    fixture::Collected combined;
    CombineSelected(sel, combined.sink());

    for (const auto* rows : {&searched.tickets, &combined.tickets})
        for (int level : {4, 5, 6})
            expectSameReduction(*rows, std::vector<std::int8_t>(rows->size(), 0), level, "generated log");
}

TEST(TicketReduction, KeepersCoverEveryRemovedRowAndNoOtherKeeper)
{
    // Scores one point for an equal blue and one for each red slot of b found among a's reds. A
    // red repeated in b therefore scores once per repetition.
    auto points = [](const Combination& a, const Combination& b) {
        int p = a[7] == b[7] ? 1 : 0;
        for (int c = 1; c <= 6; ++c)
            p += ContainsRed(a, b[c]) ? 1 : 0;
        return p;
    };
    std::mt19937 rng(5);
    const auto rows = fixture::ClusteredTickets(rng, 2000, 14);
    for (int level : {4, 5, 6}) {
        std::vector<std::int8_t> marks(rows.size(), 0);
        ReduceTickets(rows, marks, level);
        for (std::size_t j = 0; j < rows.size(); ++j) {
            bool coveredByEarlierKeeper = false;
            // Only rows already marked kept can cover row j; removed rows never do.
            for (std::size_t k = 0; k < j && !coveredByEarlierKeeper; ++k)
                coveredByEarlierKeeper = marks[k] == MarkKept && points(rows[k], rows[j]) >= level;
            ASSERT_EQ(marks[j], coveredByEarlierKeeper ? MarkRemoved : MarkKept) << "row " << j << " level " << level;
        }
    }
}
