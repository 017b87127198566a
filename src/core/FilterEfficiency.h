#pragma once
// Does a filter beat chance? Over the replayed draws a test kept the real draw
// a share a of the time while keeping on average a share t of all tickets; a
// blind filter that throws away the same share of tickets at random keeps
// each draw with the chance of that draw's own share. The ratio a/t, exact
// tests of the kept draws against those chances and an interval for the ratio
// say how far the test is from such a blind one. In a fair lottery no filter
// built from past draws can do better than the blind one: a verdict of
// "better" says only that chance alone would seldom have given so much.
#include "Backtest.h"

#include <array>
#include <cstdint>
#include <span>

namespace cq {

// 双色球's: six reds of 33 (1,107,568 sets), 17,721,088 tickets with a blue.
inline constexpr std::int64_t RedSetCount = Binomial(SsqShape.frontMax, SsqShape.frontCount);
inline constexpr std::int64_t TicketSpaceSize = TicketSpace(SsqShape);

// How many of the game's tickets each test keeps on its own for a period
// (rows 1..10 of the window as a search gets them), by BacktestTest: the
// tickets whose RejectingTests lack that test's bit. Counted exactly, by how
// the fronts' values add up and how many ways each can be made, never by
// walking the tickets.
std::array<std::int64_t, BacktestTestCount>
TicketsKeptByEachTest(const FilterSettings& settings, const HistoryWindow& window, const GameShape& shape = SsqShape);

enum class EfficiencyVerdict {
    NotTested,        // no replayed draw was fit for the test
    NearlyEverything, // keeps so many tickets that even every draw kept could not show it better
    NoEvidence,       // the corrected p is 0.05 or more
    Better,           // the corrected p is below 0.05: kept the real draw more often than its size explains
};

inline constexpr double EfficiencySignificance = 0.05;
// Each end of the interval leaves this much on its side: its low end is
// above 1 exactly when the one-sided p is below EfficiencySignificance.
inline constexpr double EfficiencyIntervalTail = EfficiencySignificance;
inline constexpr double EfficiencyConfidence = 1 - 2 * EfficiencyIntervalTail;
// A test that keeps more of the tickets than 1 / this on average could at
// best keep the real draw this much more often than chance: too little to
// show, and too little to be worth having. It gets no verdict.
inline constexpr double LeastRatioWorthTesting = 1.01;

struct FilterEfficiency {
    // The test counts only draws whose history window was full and of whose
    // tickets it kept some but not all: the others cannot tell it from chance.
    std::int32_t draws = 0;     // draws in the test
    std::int32_t keptDraws = 0; // of them, those whose real draw the test kept
    std::int32_t leftOut = 0;   // replayed draws left out of the test
    double ticketShare = 0;     // t: mean over the draws of the share of tickets kept
    double drawShare = 0;       // a: keptDraws / draws
    // a / t and its interval, found by turning round the one-sided tests of
    // the kept draws when each draw is kept with r times its own share (at
    // most always): each end leaves EfficiencyIntervalTail. Not a number when
    // no draw is in the test.
    double ratio = 0;
    double low = 0;
    double high = 0;
    double largestRatio = 0; // 1 / t: the ratio were every draw kept
    // Exact tests of keptDraws against the draws' own shares (the
    // Poisson-binomial law): pBetter = P(kept >= keptDraws), the question
    // asked; p = twice the smaller tail, at most 1.
    double p = 1;
    double pBetter = 1;
    double pCorrected = 1; // pBetter after Holm's correction over the tests of the run
    EfficiencyVerdict verdict = EfficiencyVerdict::NotTested;
};

// One replayed draw as one test saw it.
struct EfficiencyDraw {
    std::int64_t tickets = 0; // of the game's ticket space, those the test kept
    bool kept = false;        // it kept the real draw
    bool fullWindow = true;   // ten draws before it
};

// The figures of one test over the replayed draws of the game, its verdict
// taken alone (pCorrected = pBetter).
FilterEfficiency MeasureEfficiency(std::span<const EfficiencyDraw> draws, const GameShape& shape = SsqShape);

// Holm's correction over the tests of one run that have a verdict to give;
// sets pCorrected and the verdicts. Returns how many tests the family holds.
int CorrectForManyTests(std::span<FilterEfficiency> run);

// Per BacktestTest, and at EfficiencyOfAll for all tests together (the
// search's own tickets), corrected over all eleven.
inline constexpr int EfficiencyOfAll = BacktestTestCount;
using EfficiencyFigures = std::array<FilterEfficiency, BacktestTestCount + 1>;
EfficiencyFigures BacktestEfficiency(std::span<const BacktestDraw> draws, const GameShape& shape = SsqShape);

// The tests of the figures that gave a verdict (the family corrected over).
int JudgedTests(const EfficiencyFigures& figures);

// The two-sided exact binomial test of k successes of n with chance p: the
// sum of the probabilities of every outcome no more likely than k (with a
// relative tolerance of 1e-7 for ties), summed in log space.
double BinomialTwoSidedP(std::int32_t n, std::int32_t k, double p);

// The Clopper–Pearson interval for the chance behind k successes of n.
struct ShareInterval {
    double low = 0;
    double high = 1;
};
ShareInterval ClopperPearson(std::int32_t n, std::int32_t k, double confidence = 0.95);

// The regularised incomplete beta function I_x(a, b) and its inverse in x.
double RegularizedBeta(double x, double a, double b);
double InverseRegularizedBeta(double y, double a, double b);

// What the verdict tells the player (UTF-8).
const char* EfficiencyVerdictText(EfficiencyVerdict verdict);

} // namespace cq
