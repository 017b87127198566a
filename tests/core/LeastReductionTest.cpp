#include "core/LeastReduction.h"
#include "ClusteredTickets.h"
#include "GenerationSupport.h"
#include "ReferenceLeast.h"
#include "core/CombineSelected.h"
#include "core/TicketGuarantee.h"

#include <gtest/gtest.h>

#include <random>

using namespace cq;

namespace {

using fixture::ticket;

// Every combination of reds 1..n with blue 1, in the order they are written.
std::vector<Combination> redsWithOneBlue(int n)
{
    NumberSelection sel;
    for (int r = 1; r <= n; ++r)
        sel.reds |= std::uint64_t{1} << r;
    sel.blues = 1u << 1;
    std::vector<Combination> rows;
    CombineSelected(sel, [&](std::span<const GeneratedTicket> batch) {
        for (const GeneratedTicket& t : batch)
            rows.push_back(t.numbers);
    });
    return rows;
}

// The smallest best match the plain way: every row against every kept row.
int plainGuarantee(const std::vector<Combination>& rows, const std::vector<std::int8_t>& before,
                   const std::vector<std::int8_t>& after, const GameShape& shape = SsqShape)
{
    return reference::PlainGuarantee(rows, before, after, shape);
}

// Hand-typed rows among clustered ones, and some rows already removed.
struct RandomLog {
    std::vector<Combination> rows;
    std::vector<std::int8_t> before;
};

RandomLog randomLog(std::mt19937& rng, int count)
{
    RandomLog log;
    log.rows = fixture::ClusteredTickets(rng, count, std::uniform_int_distribution<int>(8, 16)(rng));
    for (Combination& t : log.rows)
        if (std::uniform_int_distribution<int>(0, 25)(rng) == 0)
            t[std::uniform_int_distribution<int>(1, 7)(rng)] =
                static_cast<std::int16_t>(std::uniform_int_distribution<int>(-1, 40)(rng));
    for (std::size_t i = 0; i < log.rows.size(); ++i)
        log.before.push_back(std::uniform_int_distribution<int>(0, 8)(rng) == 0 ? MarkRemoved : MarkUndecided);
    return log;
}

LeastReductionOptions smallBudget(std::uint64_t seed = 1, std::int64_t moves = 300)
{
    LeastReductionOptions o;
    o.seed = seed;
    o.moves = moves;
    return o;
}

} // namespace

TEST(GuaranteeCheck, NamesTheRowThatFallsShort)
{
    const std::vector<Combination> rows = {
        ticket({1, 2, 3, 4, 5, 6, 7}), ticket({1, 2, 3, 4, 5, 7, 7}),
        ticket({1, 2, 3, 4, 5, 8, 9}), ticket({10, 11, 12, 13, 14, 15, 7})};
    const std::vector<std::int8_t> none(4, MarkUndecided);
    struct Case { std::vector<std::int8_t> before, after; int level; std::int64_t row, match; };
    const Case cases[] = {
        {none, {1, -1, 1, 1}, 6, 1, 0},          // the ordered result at level 6
        {none, {1, -1, -1, -1}, 1, 3, 0},        // r3 shares only the blue with r0
        {{0, 0, 0, -1}, {1, -1, -1, -1}, 5, 2, 0}, // r3 filtered out: r2 is the weakest
        {none, {1, 1, 1, 1}, 7, -1, -1},         // everything kept
        {none, {-1, -1, -1, -1}, 0, 0, -1},      // nothing kept
    };
    for (const Case& c : cases) {
        const GuaranteeCheck g = CheckGuarantee(rows, c.before, c.after);
        EXPECT_EQ(g.level, c.level);
        EXPECT_EQ(g.row, c.row);
        EXPECT_EQ(g.match, c.match);
    }
}

TEST(GuaranteeCheck, AgreesWithThePlainFormOnRandomKeptSets)
{
    std::mt19937 rng(17);
    for (int run = 0; run < 60; ++run) {
        const RandomLog log = randomLog(rng, std::uniform_int_distribution<int>(1, 200)(rng));
        std::vector<std::int8_t> after(log.rows.size());
        const int keepOneIn = std::uniform_int_distribution<int>(1, 30)(rng);
        for (auto& m : after)
            m = std::uniform_int_distribution<int>(0, keepOneIn)(rng) == 0 ? MarkKept : MarkRemoved;
        const GuaranteeCheck g = CheckGuarantee(log.rows, log.before, after);
        ASSERT_EQ(g.level, plainGuarantee(log.rows, log.before, after)) << "run " << run;
        // Split among threads, the same row and best kept row are named.
        for (const unsigned threads : {2u, 7u}) {
            const GuaranteeCheck split = CheckGuarantee(log.rows, log.before, after, threads);
            EXPECT_EQ(split.level, g.level) << "run " << run;
            EXPECT_EQ(split.row, g.row) << "run " << run;
            EXPECT_EQ(split.match, g.match) << "run " << run;
        }
    }
}

TEST(LeastReduction, KeepsTheGuaranteeOnRandomLogs)
{
    std::mt19937 rng(23);
    for (int run = 0; run < 15; ++run) {
        const RandomLog log = randomLog(rng, std::uniform_int_distribution<int>(1, 400)(rng));
        for (int level : {4, 5, 6}) {
            std::vector<std::int8_t> marks = log.before;
            const std::int32_t removed = ReduceTicketsLeast(log.rows, marks, level, smallBudget(run));
            ASSERT_EQ(plainGuarantee(log.rows, log.before, marks) >= level, true) << "run " << run << " level " << level;
            for (std::size_t i = 0; i < marks.size(); ++i) {
                ASSERT_NE(marks[i], MarkUndecided);
                if (log.before[i] == MarkRemoved)
                    ASSERT_EQ(marks[i], MarkRemoved); // filtered rows take no part
            }
            EXPECT_EQ(removed, std::count(marks.begin(), marks.end(), MarkRemoved) -
                                   std::count(log.before.begin(), log.before.end(), MarkRemoved));
        }
    }
}

// The greedy cover weighs each row's uncovered neighbours through sums over
// subsets; it picks the same rows as the first-written greedy, which counted
// them one by one: on clustered logs with hand-typed and filtered rows, and
// on the whole selection of 12 reds × 3 blues, at every level.
TEST(LeastReduction, TheGreedyCoverIsTheFirstWrittenOne)
{
    std::mt19937 rng(31);
    std::vector<RandomLog> logs;
    for (int run = 0; run < 8; ++run)
        logs.push_back(randomLog(rng, std::uniform_int_distribution<int>(50, 600)(rng)));
    RandomLog selection;
    NumberSelection sel;
    for (int r = 1; r <= 12; ++r)
        sel.reds |= std::uint64_t{1} << r;
    sel.blues = 0b1110;
    CombineSelected(sel, [&](std::span<const GeneratedTicket> batch) {
        for (const GeneratedTicket& t : batch)
            selection.rows.push_back(t.numbers);
    });
    selection.rows.push_back(selection.rows[5]); // a row written twice
    selection.before.assign(selection.rows.size(), MarkUndecided);
    logs.push_back(selection);
    for (std::size_t i = 0; i < logs.size(); ++i) {
        for (const int level : {4, 5, 6}) {
            std::vector<std::int8_t> fast = logs[i].before, first = logs[i].before;
            const std::int32_t removed = ReduceTicketsLeast(logs[i].rows, fast, level, smallBudget(3, 0));
            EXPECT_EQ(removed, reference::ReduceLeast(logs[i].rows, first, level));
            EXPECT_EQ(fast, first) << "log " << i << " level " << level;
        }
    }
}

TEST(LeastReduction, HandTypedRowsAsTheOrderedReductionSeesThem)
{
    struct Case {
        const char* what;
        std::vector<Combination> rows;
        int level;
        std::vector<std::int8_t> marks;
    };
    const Case cases[] = {
        {"no shared number keeps all",
         {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({7, 8, 9, 10, 11, 12, 2}), ticket({13, 14, 15, 16, 17, 18, 3})}, 4, {1, 1, 1}},
        {"a repeated red scores each time it appears",
         {ticket({1, 2, 3, 20, 21, 22, 1}), ticket({1, 1, 1, 1, 30, 31, 9})}, 4, {1, -1}},
        {"numbers outside 1..33 score nothing",
         {ticket({0, 40, 3, 4, 5, 6, 1}), ticket({0, 40, 3, 4, 5, 7, 1})}, 5, {1, 1}},
        {"the middle row covers both ends",
         {ticket({1, 2, 3, 4, 5, 6, 1}), ticket({1, 2, 3, 4, 5, 7, 1}), ticket({1, 2, 3, 4, 7, 8, 1})}, 6, {-1, 1, -1}},
    };
    for (const Case& c : cases) {
        std::vector<std::int8_t> marks(c.rows.size(), MarkUndecided);
        ReduceTicketsLeast(c.rows, marks, c.level, smallBudget());
        EXPECT_EQ(marks, c.marks) << c.what;
    }
}

// The figures of a plain max-coverage greedy over n reds × 1 blue are upper bounds.
TEST(LeastReduction, BeatsOrEqualsTheComparisonGreedy)
{
    struct Case { int reds, level, atMost; std::int64_t moves; };
    const Case cases[] = {{10, 6, 14, 5000}, {12, 6, 42, 5000}, {14, 6, 124, 5000}, {12, 5, 6, 300}, {14, 5, 17, 300}};
    for (const Case& c : cases) {
        const std::vector<Combination> rows = redsWithOneBlue(c.reds);
        const std::vector<std::int8_t> before(rows.size(), MarkUndecided);
        std::vector<std::int8_t> marks = before;
        const std::int32_t removed = ReduceTicketsLeast(rows, marks, c.level, smallBudget(1, c.moves));
        EXPECT_LE(static_cast<std::int64_t>(rows.size()) - removed, c.atMost) << c.reds << " reds level " << c.level;
        EXPECT_GE(CheckGuarantee(rows, before, marks).level, c.level) << c.reds << " reds level " << c.level;
    }
}

// Small selections with the default budget keep no more rows than the
// weighted swaps alone once found (13 reds: 61 rows at level 6, 10 at 5;
// annealing alone stopped at 73 and 12).
TEST(LeastReduction, SmallSelectionsKeepTheFewRowsTheWeightedSwapsFind)
{
    const std::vector<Combination> rows = redsWithOneBlue(13);
    const std::vector<std::int8_t> before(rows.size(), MarkUndecided);
    for (const auto [level, atMost] : {std::pair{6, 61}, std::pair{5, 10}}) {
        std::vector<std::int8_t> marks = before;
        const std::int32_t removed = ReduceTicketsLeast(rows, marks, level);
        EXPECT_LE(static_cast<std::int64_t>(rows.size()) - removed, atMost) << "level " << level;
        EXPECT_GE(CheckGuarantee(rows, before, marks).level, level) << "level " << level;
    }
}

TEST(LeastReduction, SameSeedAndBudgetSameMarks)
{
    const std::vector<Combination> rows = redsWithOneBlue(12);
    std::vector<std::int8_t> first(rows.size(), MarkUndecided), second = first, other = first;
    ReduceTicketsLeast(rows, first, 6, smallBudget(7, 2000));
    ReduceTicketsLeast(rows, second, 6, smallBudget(7, 2000));
    EXPECT_EQ(first, second);
    // The search did move: a budget of none leaves the greedy's larger cover.
    ReduceTicketsLeast(rows, other, 6, smallBudget(7, 0));
    EXPECT_LT(std::count(first.begin(), first.end(), MarkKept), std::count(other.begin(), other.end(), MarkKept));
}

// A stop at any point still gives a cover with the guarantee.
TEST(LeastReduction, StopKeepsAValidCover)
{
    const std::vector<Combination> rows = redsWithOneBlue(14);
    const std::vector<std::int8_t> before(rows.size(), MarkUndecided);
    for (const int stopAtPoll : {1, 2, 5, 40}) {
        int polls = 0;
        std::size_t lastDone = 0;
        LeastReductionOptions o = smallBudget(1, 100'000);
        o.stop = [&] { return ++polls >= stopAtPoll; };
        o.progress = [&](std::size_t done, std::size_t) { lastDone = done; };
        std::vector<std::int8_t> marks = before;
        ReduceTicketsLeast(rows, marks, 6, o);
        EXPECT_EQ(polls, stopAtPoll) << "stopped at poll " << stopAtPoll;
        EXPECT_EQ(lastDone, rows.size()); // the last report says done
        EXPECT_GE(CheckGuarantee(rows, before, marks).level, 6) << "stopped at poll " << stopAtPoll;
    }
}
