#pragma once
// Does a filter beat chance? Over the replayed draws a test kept the real draw
// a share a of the time while keeping on average a share t of all tickets; a
// blind filter that throws away the same share of tickets at random keeps the
// draw with chance t. The ratio a/t, a two-sided binomial test of the kept
// draws against t and a 95% interval for the ratio say how far the test is
// from such a blind one.
#include "Backtest.h"

#include <array>
#include <cstdint>
#include <span>

namespace cq {

inline constexpr std::int64_t RedSetCount = 1107568;              // six reds of 33
inline constexpr std::int64_t TicketSpaceSize = RedSetCount * 16; // 17,721,088 tickets

// How many of the TicketSpaceSize tickets each test keeps on its own for a
// period (rows 1..10 of the window as a search gets them), by BacktestTest:
// the tickets whose RejectingTests lack that test's bit. Counted exactly, by
// how the reds' values add up and how many ways each can be made, never by
// walking the tickets.
std::array<std::int64_t, BacktestTestCount> TicketsKeptByEachTest(const FilterSettings& settings,
                                                                  const HistoryWindow& window);

enum class EfficiencyVerdict {
    NoDifference, // p >= 0.05
    Better,       // p < 0.05 and the draws were kept more often than the tickets
    Worse,        // p < 0.05 and less often
};

inline constexpr double EfficiencySignificance = 0.05;
inline constexpr double EfficiencyConfidence = 0.95;

struct FilterEfficiency {
    std::int32_t draws = 0;     // replayed draws
    std::int32_t keptDraws = 0; // draws whose real draw the test kept
    double ticketShare = 0;     // t: mean over the draws of the share of tickets kept
    double drawShare = 0;       // a: keptDraws / draws
    // a / t and its 95% interval (the Clopper–Pearson interval of a divided
    // by t); not a number when t is 0 or there are no draws.
    double ratio = 0;
    double low = 0;
    double high = 0;
    double p = 1; // two-sided exact binomial test of keptDraws of draws against t
    EfficiencyVerdict verdict = EfficiencyVerdict::NoDifference;
};

// The figures of a test that kept keptDraws of draws, keeping a mean share
// ticketShare of the tickets.
FilterEfficiency MeasureEfficiency(std::int32_t draws, std::int32_t keptDraws, double ticketShare);

// Per BacktestTest, and at EfficiencyOfAll for all tests together (the
// search's own tickets).
inline constexpr int EfficiencyOfAll = BacktestTestCount;
std::array<FilterEfficiency, BacktestTestCount + 1> BacktestEfficiency(std::span<const BacktestDraw> draws);

// The two-sided exact binomial test of k successes of n with chance p: the
// sum of the probabilities of every outcome no more likely than k (with a
// relative tolerance of 1e-7 for ties), summed in log space.
double BinomialTwoSidedP(std::int32_t n, std::int32_t k, double p);

// The Clopper–Pearson interval for the chance behind k successes of n.
struct ShareInterval {
    double low = 0;
    double high = 1;
};
ShareInterval ClopperPearson(std::int32_t n, std::int32_t k, double confidence = EfficiencyConfidence);

// The regularised incomplete beta function I_x(a, b) and its inverse in x.
double RegularizedBeta(double x, double a, double b);
double InverseRegularizedBeta(double y, double a, double b);

// "与随机删去同样多的注数相比：没有显著差别" / "…显著更好" / "…显著更差" (UTF-8).
const char* EfficiencyVerdictText(EfficiencyVerdict verdict);

} // namespace cq
