// Times the search walk over the whole ticket space, the backtest's count
// pass, the shrink's filters and the level-6 reduction, each fast kernel
// against its plain form where that is feasible, for 双色球 and 大乐透.
// Usage: kernel_bench [--full-oracle] [history file]
//   --full-oracle also times the plain reduction of the 620,160-ticket log
//   (minutes).
#include "HistoryFixture.h"
#include "RandomSettings.h"
#include "ReferenceGeneration.h"
#include "ReferenceShrink.h"
#include "core/CombineSelected.h"
#include "core/SearchTickets.h"
#include "core/TicketFilters.h"
#include "core/TicketReduction.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace cq;

namespace {

// Times `work` with steady_clock in milliseconds and returns the middle of the sorted times.
// `runs` must be at least 1, or ms[0] reads an empty vector.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// Every six-red combination passes sum … temperature I and fails
// temperature II, so the walk visits the whole space and runs all seven tests
// on each of the 1,107,568 combinations.
FilterSettings everyCombinationFailsTheLastTest()
{
    // Starts from the fixture that passes everything, so only this one cleared slot changes the
    // outcome.
    FilterSettings s = fixture::PassEverything();
    s.params.kind[KindTemperatureII].slot[1].selected = false;
    return s;
}

// Copies the numbers of every ticket from every batch, in the order SearchTickets delivers them.
std::vector<Combination> collectSearch(const FilterSettings& s, const HistoryWindow& w)
{
    std::vector<Combination> out;
    SearchTickets(s, w, [&](std::span<const GeneratedTicket> batch) {
        for (const GeneratedTicket& t : batch)
            out.push_back(t.numbers);
    });
    return out;
}

std::vector<Combination> selectedLog(int reds)
{
    NumberSelection sel;
    for (int n = 0; n < reds; ++n)
        sel.reds |= std::uint64_t{1} << (n * 5 % 33 + 1); // spread over 1..33, all distinct
    // Sets bits 1 to 16, selecting every blue.
    sel.blues = 0xFFFFu << 1;
    std::vector<Combination> out;
    CombineSelected(sel, [&](std::span<const GeneratedTicket> batch) {
        for (const GeneratedTicket& t : batch)
            out.push_back(t.numbers);
    });
    return out;
}

// Every combination of the first `fronts` fronts with every set of backs.
std::vector<Combination> selectedDltLog(int fronts)
{
    NumberSelection sel;
    // Bits 1 to `fronts` select the lowest fronts, and bits 1 to backMax select every back.
    for (int n = 1; n <= fronts; ++n)
        sel.reds |= std::uint64_t{1} << n;
    for (int b = 1; b <= DltShape.backMax; ++b)
        sel.blues |= std::uint32_t{1} << b;
    std::vector<Combination> out;
    CombineSelected(
        sel,
        [&](std::span<const GeneratedTicket> batch) {
            for (const GeneratedTicket& t : batch)
                out.push_back(t.numbers);
        },
        {}, DltShape);
    return out;
}

// The shrink's filters, all switched on, over every row of a log.
void benchFilters(const char* name, const std::vector<Combination>& rows, const FilterSettings& s,
                  const HistoryWindow& w, const std::vector<Combination>& earlier, const GameShape& shape)
{
    // The filters are built once, outside the timer, so only the FirstFailing pass is measured.
    const TicketFilters filters(s, w, earlier, shape);
    CompressFilters all{};
    all.fill(true);
    std::size_t failing = 0;
    const double ms = medianMs(11, [&] {
        // Reset on each run, so the printed count is from one pass and not a sum of eleven.
        failing = 0;
        for (const Combination& t : rows)
            failing += filters.FirstFailing(all, t) >= 0 ? 1 : 0;
    });
    std::printf("shrink filters, %-34s %8zu rows: %8.2f ms (median of 11), %zu fail\n", name, rows.size(), ms, failing);
}

void benchReduction(const char* name, const std::vector<Combination>& rows, int fastRuns, int oracleRuns,
                    const GameShape& shape = SsqShape)
{
    std::vector<std::int8_t> fastMarks;
    std::int32_t fastRemoved = 0;
    const double fast = medianMs(fastRuns, [&] {
        // The marks are reset to zero before every run, so each reduction starts from unmarked
        // rows and the last run's marks can be compared with the plain form's.
        fastMarks.assign(rows.size(), 0);
        fastRemoved = ReduceTickets(rows, fastMarks, 6, {}, {}, shape);
    });
    std::printf("reduction level 6, %-28s %8zu rows: fast %9.1f ms (median of %d), removed %d\n", name,
                rows.size(), fast, fastRuns, fastRemoved);
    // With oracleRuns 0 only the fast form runs, and nothing is compared.
    if (oracleRuns == 0)
        return;
    std::vector<std::int8_t> plainMarks;
    const double plain = medianMs(oracleRuns, [&] {
        plainMarks.assign(rows.size(), 0);
        reference::Reduce(rows, plainMarks, 6);
    });
    // The ratio is plain time over fast time, so 5.0x means the fast form took a fifth as long.
    // The marks are compared element by element.
    std::printf("%52s plain %9.1f ms (median of %d), ratio %.1fx, marks %s\n", "", plain, oracleRuns,
                plain / fast, plainMarks == fastMarks ? "identical" : "DIFFER");
}

} // namespace

int main(int argc, char** argv)
{
    bool fullOracle = false;
    std::string historyPath = CQ_HISTORY_FILE;
    // --full-oracle may appear anywhere. Any other argument is taken as the history path, the last
    // one winning; the default is CQ_HISTORY_FILE.
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--full-oracle") == 0)
            fullOracle = true;
        else
            historyPath = argv[a];
    }
    const auto draws = fixture::ReadHistory(historyPath);
    // Fewer than 10 draws ends the bench with status 1.
    if (draws.size() < 10) {
        std::fprintf(stderr, "no draw history in %s\n", historyPath.c_str());
        return 1;
    }
    // The period is one past the number of draws, so the window covers all of them.
    const int period = static_cast<int>(draws.size()) + 1;
    const HistoryWindow window = fixture::WindowBefore(draws, period);
    std::printf("history: %zu draws, window of period %d\n\n", draws.size(), period);

    // 1. The search over the whole space.
    const FilterSettings none = everyCombinationFailsTheLastTest();
    SearchResult fastResult;
    // Each lambda keeps its last run's result, so the kept counts can be printed beside the times.
    const double fast = medianMs(21, [&] { fastResult = SearchTickets(none, window, {}); });
    reference::SearchRun plainRun;
    const double plain = medianMs(3, [&] { plainRun = reference::Search(none, window); });
    std::printf("search, whole space, all seven tests on every combination, none kept:\n"
                "  fast  %8.2f ms (median of 21), kept %d\n"
                "  plain %8.2f ms (median of 3), kept %zu\n"
                "  ratio %.1fx\n\n",
                fast, fastResult.written, plain, plainRun.tickets.size(), plain / fast);

    // The same walk over 大乐透's space: 324,632 sets of five fronts.
    const auto dltDraws = fixture::ReadHistory(CQ_DLT_HISTORY_FILE);
    const HistoryWindow dltWindow = fixture::WindowBefore(dltDraws, static_cast<int>(dltDraws.size()) + 1);
    SearchResult dltResult;
    // Reuses the 双色球 settings `none`, with DltShape, and divides by the 双色球 fast time.
    const double dlt = medianMs(21, [&] { dltResult = SearchTickets(none, dltWindow, {}, {}, DltShape); });
    std::printf("大乐透 search, whole space, all seven tests on every set of fronts, none kept:\n"
                "  fast  %8.2f ms (median of 21), kept %d; %.2fx the time of 双色球's\n\n",
                dlt, dltResult.written, dlt / fast);

    const FilterSettings all = fixture::PassEverything();
    // Times the search with the copying of every ticket into a vector included; the result is
    // thrown away.
    const double toLimit = medianMs(11, [&] { collectSearch(all, window); });
    const double toLimitPlain = medianMs(3, [&] { reference::Search(all, window); });
    std::printf("search until the limit (everything passes): fast %.2f ms, plain %.2f ms, ratio %.1fx\n\n",
                toLimit, toLimitPlain, toLimitPlain / toLimit);

    // 2. The reduction at level 6.
    std::vector<Combination> searched = collectSearch(all, window);
    // Keeps only the first 50,001 tickets of the search log for the reduction.
    searched.resize(50001);
    benchReduction("search log (first 50,001)", searched, 7, 3);

    // Twenty reds give C(20,6) = 38,760 red sets, and times 16 blues that is 620,160 tickets. The
    // log is built once here and then built five more times under the timer.
    const std::vector<Combination> selected = selectedLog(20);
    double combineMs = medianMs(5, [&] { selectedLog(20); });
    std::printf("(selected-numbers run of 20 reds x 16 blues: %.1f ms for %zu tickets)\n", combineMs,
                selected.size());
    // std::min keeps the slice within the log if it holds fewer than 50,001 tickets.
    const std::vector<Combination> firstOfSelected(selected.begin(),
                                                   selected.begin() + std::min<std::ptrdiff_t>(50001, std::ssize(selected)));
    benchReduction("20 reds x 16 blues (first 50,001)", firstOfSelected, 7, 1);
    // The plain reduction of the whole log runs only when --full-oracle is given.
    benchReduction("20 reds x 16 blues", selected, 5, fullOracle ? 1 : 0);

    // 3. The backtest's count pass over the whole space, and the shrink's filters.
    std::mt19937 rng(5);
    const FilterSettings count = fixture::RandomSettings(rng);
    const Combination draw = draws.back();
    SearchCount counted;
    // `counted` keeps the all-pass result, whose ticket count is printed. The random-settings
    // count is thrown away.
    const double countMs = medianMs(11, [&] { counted = CountSearchTickets(all, window, draw); });
    const double countSomeMs = medianMs(11, [&] { CountSearchTickets(count, window, draw); });
    std::printf("\ncount pass, whole space: everything passes %.2f ms (%lld tickets), random settings %.2f ms "
                "(median of 11)\n",
                countMs, static_cast<long long>(counted.tickets), countSomeMs);
    // The draws before the period are passed to the filters as `earlier`.
    const auto earlier = fixture::DrawsBefore(draws, period);
    benchFilters("20 reds x 16 blues, random settings", selected, count, window, earlier, SsqShape);

    // 4. 大乐透: the count pass, the filters and the reduction.
    const Combination dltDraw = dltDraws.back();
    // A separate generator with the same seed, so the 大乐透 settings do not depend on how many
    // numbers the 双色球 step drew.
    std::mt19937 dltRng(5);
    const FilterSettings dltCount = fixture::RandomSettings(dltRng, {}, DltGame());
    // This overwrites `counted`, so the printed ticket count is the 大乐透 one.
    const double dltCountMs =
        medianMs(11, [&] { counted = CountSearchTickets(all, dltWindow, dltDraw, {}, DltShape); });
    const double dltCountSomeMs = medianMs(11, [&] { CountSearchTickets(dltCount, dltWindow, dltDraw, {}, DltShape); });
    std::printf("大乐透 count pass, whole space: everything passes %.2f ms (%lld tickets), random settings %.2f ms "
                "(median of 11)\n",
                dltCountMs, static_cast<long long>(counted.tickets), dltCountSomeMs);
    // Every combination of fronts 1 to 18 with every set of backs.
    const std::vector<Combination> dltSelected = selectedDltLog(18);
    const auto dltEarlier = fixture::DrawsBefore(dltDraws, static_cast<int>(dltDraws.size()) + 1);
    benchFilters("大乐透 18 fronts x 12 backs", dltSelected, dltCount, dltWindow, dltEarlier, DltShape);
    const std::vector<Combination> firstOfDlt(dltSelected.begin(), dltSelected.begin() + 50001);
    // With oracleRuns 0, only the fast reduction is timed for 大乐透.
    benchReduction("大乐透 18 x 12 (first 50,001)", firstOfDlt, 7, 0, DltShape);
    benchReduction("大乐透 18 fronts x 12 backs", dltSelected, 5, 0, DltShape);
    return 0;
}
