/*
 * Computes the per-draw parameters from a history window whose row 0 is the candidate and whose
 * rows 1 onward are earlier draws. It also builds kill counts from seeded pseudo-random picks.
 * Setting the window or the shape clears ready_, so the next KillCOUNT or KillCOUNTblue query
 * rebuilds the counts first; SeededUnit and RoundHalfEven are the helpers shared by that build.
 */
#include "CaiPiao.h"

#include <cmath>

namespace cq {

double SeededUnit(std::int32_t seed)
{
    std::uint64_t z = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed));
    z += 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The shift leaves a value below the divisor, so the result lies in [0, 1), and the same seed
    // always gives the same value.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

std::int64_t RoundHalfEven(double x)
{
    const double f = std::floor(x);
    const double diff = x - f;
    auto i = static_cast<std::int64_t>(f);
    // Ties go to the even neighbour, negatives included: 2.5 gives 2 and 3.5 gives 4, while -2.5
    // floors to -3, which is odd, so it gives -2.
    if (diff > 0.5 || (diff == 0.5 && (i % 2 != 0)))
        ++i;
    return i;
}

void CaiPiao::setHistoryRcord(const HistoryWindow& window)
{
    window_ = window;
    historySet_ = true;
    ready_ = false;
}

void CaiPiao::setShape(const GameShape& shape)
{
    shape_ = shape;
    ready_ = false;
}

std::int32_t CaiPiao::KillCOUNT(std::int32_t n)
{
    if (!ready_)
        BuildKillCOUNT();
    if (n < 1 || n > 100)
        return -1;
    return redKill_[n];
}

std::int32_t CaiPiao::KillCOUNTblue(std::int32_t n)
{
    if (!ready_)
        BuildKillCOUNT();
    if (n < 1 || n > shape_.backMax)
        return -1;
    return blueKill_[n];
}

std::int32_t CaiPiao::PickRed(std::int32_t p, std::int32_t q, int frontMax)
{
    const std::int64_t x = RoundHalfEven(SeededUnit(-(p + q)) * 12345.0 + 1.0);
    // Maps the seeded value into 1..frontMax: an x of 100 with frontMax 33 gives 100 % 33 + 1 = 2.
    return static_cast<std::int32_t>(x % frontMax) + 1;
}

std::int32_t CaiPiao::PickBlue(std::int32_t p, std::int32_t q, int backMax)
{
    const std::int64_t x = RoundHalfEven(SeededUnit(-(p + q)) * 45678.0 + 1.0);
    return static_cast<std::int32_t>(x % backMax) + 1;
}

void CaiPiao::BuildKillCOUNT()
{
    // Without a window or a positive curQS nothing is built and ready_ stays false, so every later
    // query tries again.
    if (!historySet_ || curQS <= 0)
        return;
    redKill_.fill(0);
    blueKill_.fill(0);
    const HistoryWindow& w = window_;
    const GameShape& g = shape_;
    // Row r's backs hold the number (双色球: its blue is it).
    const auto backOf = [&](int r, std::int32_t n) {
        for (int c = g.firstBack(); c <= g.columns(); ++c)
            if (w.at(r, c) == n)
                return true;
        return false;
    };
    // For each of 2988 seeds, the pick for the previous period is checked against row 1's fronts;
    // when it was drawn, the pick for the current period with the same seed is counted.
    for (std::int32_t i = beginBit + 1; i <= beginBit + 2988; ++i) {
        const std::int32_t previous = PickRed(i, curQS - 1, g.frontMax);
        for (int c = 1; c <= g.frontCount; ++c) {
            if (w.at(1, c) == previous) {
                ++redKill_[PickRed(i, curQS, g.frontMax)];
                break;
            }
        }
        // Only the first 518 seeds feed the back counts. Each of them needs the previous period's
        // pick in row 1's backs, or the pick from two periods back in row 2's backs.
        if (i <= beginBit + 518) {
            if (backOf(1, PickBlue(i, curQS - 1, g.backMax)) || backOf(2, PickBlue(i, curQS - 2, g.backMax)))
                ++blueKill_[PickBlue(i, curQS, g.backMax)];
        }
    }
    ready_ = true;
}

std::int32_t CaiPiao::MaHe(const HistoryWindow& w, int fronts)
{
    std::int32_t sum = 0;
    for (int c = 1; c <= fronts; ++c)
        sum += w.at(0, c);
    return sum;
}

std::int32_t CaiPiao::MaJu(const HistoryWindow& w, int fronts)
{
    std::int32_t max = 0;
    // max starts at 0 and min at the first front, so the span is the largest front minus the
    // smallest.
    std::int32_t min = w.at(0, 1);
    for (int c = 1; c <= fronts; ++c) {
        if (w.at(0, c) > max)
            max = w.at(0, c);
        if (w.at(0, c) < min)
            min = w.at(0, c);
    }
    return max - min;
}

std::int32_t CaiPiao::JiShu(const HistoryWindow& w, int fronts)
{
    std::int32_t odd = 0;
    for (int c = 1; c <= fronts; ++c)
        odd += (w.at(0, c) % 2 != 0) ? 1 : 0;
    return odd;
}

// A candidate cell holding 0 is "no number": it matches nothing in the
// repeat, diagonal and temperature counts.
std::int32_t CaiPiao::XieXian(const HistoryWindow& w, int fronts)
{
    std::int32_t count = 0;
    for (int c = 1; c <= fronts; ++c) {
        const int a = w.at(0, c);
        if (a == 0)
            continue;
        for (int k = 1; k <= fronts; ++k) {
            const int b = w.at(1, k);
            // A candidate front counts once when row 1 holds a number one above or one below it.
            if (b + 1 == a || b - 1 == a) {
                ++count;
                break;
            }
        }
    }
    return count;
}

std::int32_t CaiPiao::ZhiLuo(const HistoryWindow& w, int fronts)
{
    return temperature(w, 1, fronts);
}

std::int32_t CaiPiao::Temperature_I(const HistoryWindow& w, int fronts)
{
    return temperature(w, 5, fronts);
}

std::int32_t CaiPiao::Temperature_II(const HistoryWindow& w, int fronts)
{
    return temperature(w, 10, fronts);
}

std::int32_t CaiPiao::temperature(const HistoryWindow& w, int rows, int fronts)
{
    std::int32_t count = 0;
    for (int c = 1; c <= fronts; ++c) {
        const int a = w.at(0, c);
        if (a == 0)
            continue;
        // Each earlier row holding the number adds one, so with rows set to 5, a candidate 7 found
        // in rows 1 and 3 adds 2.
        for (int r = 1; r <= rows; ++r) {
            for (int k = 1; k <= fronts; ++k) {
                if (w.at(r, k) == a) {
                    ++count;
                    break;
                }
            }
        }
    }
    return count;
}

DrawParameters ComputeParameters(const HistoryWindow& w, const GameShape& shape)
{
    const int f = shape.frontCount;
    DrawParameters p;
    p.maHe = CaiPiao::MaHe(w, f);
    p.maJu = CaiPiao::MaJu(w, f);
    p.jiShu = CaiPiao::JiShu(w, f);
    p.zhiLuo = CaiPiao::ZhiLuo(w, f);
    p.xieXian = CaiPiao::XieXian(w, f);
    p.temperatureI = CaiPiao::Temperature_I(w, f);
    p.temperatureII = CaiPiao::Temperature_II(w, f);
    return p;
}

} // namespace cq
