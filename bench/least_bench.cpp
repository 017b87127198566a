// Kept rows and times of the two reductions — in row order and least rows —
// over n reds × 1 blue (n = 10 … 20), the log of a search, and 20 reds × 16
// blues; every result is verified by the guarantee check.
// Usage: least_bench [--levels 654] [--min-reds N] [--max-reds N] [--no-large] [--large-levels 6]
//                    [--only-large] [--only least|order] [--seed S] [--moves M] [--work W] [--game dlt]
//                    [history file]
// --game dlt runs 大乐透: n fronts × one set of two backs, its search log, and
// 18 fronts × 12 backs (565,488 rows) in place of 20 reds × 16 blues.
// --large-levels sets the levels of the 20 reds × 16 row; --only-large leaves the
// other rows out; --only runs one of the two reductions (the other column shows 0).
// Prints a Markdown table.
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "core/CombineSelected.h"
#include "core/LeastReduction.h"
#include "core/SearchTickets.h"
#include "core/TicketGuarantee.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace cq;

namespace {

GameShape shape = SsqShape;

// The first `reds` fronts with the first `blues` backs.
std::vector<Combination> selected(int reds, int blues)
{
    NumberSelection sel;
    for (int n = 1; n <= reds; ++n)
        sel.reds |= std::uint64_t{1} << n;
    for (int b = 1; b <= blues; ++b)
        sel.blues |= std::uint32_t{1} << b;
    std::vector<Combination> out;
    CombineSelected(
        sel,
        [&](std::span<const GeneratedTicket> batch) {
            for (const GeneratedTicket& t : batch)
                out.push_back(t.numbers);
        },
        {}, shape);
    return out;
}

std::vector<Combination> searched(const HistoryWindow& window)
{
    std::vector<Combination> out;
    SearchTickets(
        fixture::PassEverything(), window,
        [&](std::span<const GeneratedTicket> batch) {
            for (const GeneratedTicket& t : batch)
                out.push_back(t.numbers);
        },
        {}, shape);
    return out;
}

struct Outcome {
    std::size_t kept = 0;
    double ms = 0;
    GuaranteeCheck check;
    double checkMs = 0;
};

template <typename Reduce>
Outcome measure(const std::vector<Combination>& rows, Reduce&& reduce)
{
    std::vector<std::int8_t> before(rows.size(), MarkUndecided);
    std::vector<std::int8_t> marks = before;
    const auto t0 = std::chrono::steady_clock::now();
    reduce(marks);
    const auto t1 = std::chrono::steady_clock::now();
    Outcome o;
    o.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    for (const std::int8_t m : marks)
        o.kept += m == MarkKept ? 1 : 0;
    o.check = CheckGuarantee(rows, before, marks, 0, shape);
    o.checkMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
    return o;
}

std::int64_t movesWanted = -1;
std::int64_t workWanted = -1;

std::string only; // "least", "order" or empty for both

void row(const std::string& name, const std::vector<Combination>& rows, int level, std::uint64_t seed)
{
    Outcome ordered, least;
    ordered.check.level = least.check.level = level;
    if (only != "least")
        ordered = measure(rows, [&](std::vector<std::int8_t>& m) { ReduceTickets(rows, m, level, {}, {}, shape); });
    LeastReductionOptions options;
    options.seed = seed;
    options.moves = movesWanted;
    options.work = workWanted;
    if (only != "order")
        least = measure(rows, [&](std::vector<std::int8_t>& m) { ReduceTicketsLeast(rows, m, level, options, shape); });
    std::printf("| %s | %zu | %d | %zu | %.1f | %zu | %.1f | %lld | %d / %d | %.1f |\n", name.c_str(), rows.size(), level,
                ordered.kept, ordered.ms, least.kept, least.ms, static_cast<long long>(movesWanted >= 0 ? movesWanted : DefaultLeastMoves),
                ordered.check.level, least.check.level, ordered.checkMs + least.checkMs);
    if (ordered.check.level < level || least.check.level < level)
        std::printf("GUARANTEE BROKEN: %s level %d\n", name.c_str(), level);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    std::string levels = "65";
    std::string largeLevels = "6";
    bool onlyLarge = false;
    int maxReds = 20;
    int minReds = 10;
    bool large = true;
    std::uint64_t seed = 1;
    std::string historyPath = CQ_HISTORY_FILE;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--levels") == 0 && a + 1 < argc)
            levels = argv[++a];
        else if (std::strcmp(argv[a], "--max-reds") == 0 && a + 1 < argc)
            maxReds = std::atoi(argv[++a]);
        else if (std::strcmp(argv[a], "--min-reds") == 0 && a + 1 < argc)
            minReds = std::atoi(argv[++a]);
        else if (std::strcmp(argv[a], "--seed") == 0 && a + 1 < argc)
            seed = std::strtoull(argv[++a], nullptr, 10);
        else if (std::strcmp(argv[a], "--moves") == 0 && a + 1 < argc)
            movesWanted = std::atoll(argv[++a]);
        else if (std::strcmp(argv[a], "--work") == 0 && a + 1 < argc)
            workWanted = std::atoll(argv[++a]);
        else if (std::strcmp(argv[a], "--no-large") == 0)
            large = false;
        else if (std::strcmp(argv[a], "--large-levels") == 0 && a + 1 < argc)
            largeLevels = argv[++a];
        else if (std::strcmp(argv[a], "--only-large") == 0)
            onlyLarge = true;
        else if (std::strcmp(argv[a], "--only") == 0 && a + 1 < argc)
            only = argv[++a];
        else if (std::strcmp(argv[a], "--game") == 0 && a + 1 < argc)
            shape = std::strcmp(argv[++a], "dlt") == 0 ? DltShape : SsqShape;
        else
            historyPath = argv[a];
    }
    const bool dlt = shape == DltShape;
    std::printf("| rows | count | level | kept in order | ms | kept least | ms | move cap | verified (order / least) | check ms |\n"
                "|---|---|---|---|---|---|---|---|---|---|\n");
    for (const char l : onlyLarge ? std::string() : levels) {
        const int level = l - '0';
        for (int n = minReds; n <= maxReds; ++n)
            row(std::to_string(n) + (dlt ? " fronts × 1" : " reds × 1"), selected(n, shape.backCount), level, seed);
    }
    if (!large)
        return 0;
    const auto draws = fixture::ReadHistory(dlt && historyPath == CQ_HISTORY_FILE ? CQ_DLT_HISTORY_FILE : historyPath);
    if (draws.size() >= 10 && !onlyLarge) {
        const HistoryWindow window = fixture::WindowBefore(draws, static_cast<int>(draws.size()) + 1);
        const std::vector<Combination> log = searched(window);
        for (const char l : levels)
            row("search log", log, l - '0', seed);
    }
    const std::vector<Combination> all = dlt ? selected(18, 12) : selected(20, 16);
    for (const char l : largeLevels)
        row(dlt ? "18 fronts × 12" : "20 reds × 16", all, l - '0', seed);
    return 0;
}
