#pragma once
#include "Game.h"
#include "HistoryWindow.h"

#include <array>
#include <cstdint>

namespace cq {

// A value in [0, 1) that depends only on the seed. The seed is taken as a
// 32-bit two's-complement value, widened to 64 bits and mixed with the
// SplitMix64 finaliser; the top 53 bits of the result, divided by 2^53, are the
// value. Pure integer arithmetic, so it is the same on every machine and build.
double SeededUnit(std::int32_t seed);

// Rounds to the nearest integer, an exact half going to the even neighbour.
std::int64_t RoundHalfEven(double x);

// The calculator: the seven parameters of the ticket in row 0 of its window,
// measured against the earlier draws in rows 1..10, and the kill statistics.
class CaiPiao {
public:
    std::int32_t curQS = 0;
    std::int32_t beginBit = 0;

    // Assigning the window marks the kill tables stale.
    void setHistoryRcord(const HistoryWindow& window);
    const HistoryWindow& historyRcord() const { return window_; }

    bool ready() const { return ready_; }
    void setReady(bool ready) { ready_ = ready; }

    // The game whose kill statistics are built (双色球 unless told); marks
    // the kill tables stale.
    void setShape(const GameShape& shape);

    // Front kill count of n (1..100), −1 outside that range.
    std::int32_t KillCOUNT(std::int32_t n);
    // Back kill count of n (1..backMax: 1..16 for 双色球), −1 outside that range.
    std::int32_t KillCOUNTblue(std::int32_t n);

    std::int32_t MaHe() const { return MaHe(window_); }
    std::int32_t MaJu() const { return MaJu(window_); }
    std::int32_t JiShu() const { return JiShu(window_); }
    std::int32_t XieXian() const { return XieXian(window_); }
    std::int32_t ZhiLuo() const { return ZhiLuo(window_); }
    std::int32_t Temperature_I() const { return Temperature_I(window_); }
    std::int32_t Temperature_II() const { return Temperature_II(window_); }

    // The same parameters on any window, without copying it, over the first
    // `fronts` columns of its rows (the game's front numbers).
    static std::int32_t MaHe(const HistoryWindow& w, int fronts = SsqShape.frontCount);
    static std::int32_t MaJu(const HistoryWindow& w, int fronts = SsqShape.frontCount);
    static std::int32_t JiShu(const HistoryWindow& w, int fronts = SsqShape.frontCount);
    static std::int32_t XieXian(const HistoryWindow& w, int fronts = SsqShape.frontCount);
    static std::int32_t ZhiLuo(const HistoryWindow& w, int fronts = SsqShape.frontCount);
    static std::int32_t Temperature_I(const HistoryWindow& w, int fronts = SsqShape.frontCount);
    static std::int32_t Temperature_II(const HistoryWindow& w, int fronts = SsqShape.frontCount);

    // Predictor p's front (1..frontMax) and back (1..backMax) for period q.
    static std::int32_t PickRed(std::int32_t p, std::int32_t q, int frontMax = SsqShape.frontMax);
    static std::int32_t PickBlue(std::int32_t p, std::int32_t q, int backMax = SsqShape.backMax);

private:
    void BuildKillCOUNT();
    static std::int32_t temperature(const HistoryWindow& w, int rows, int fronts);

    HistoryWindow window_{};
    GameShape shape_ = SsqShape;
    bool historySet_ = false;
    bool ready_ = false;
    std::array<std::int32_t, 101> redKill_{};
    std::array<std::int32_t, 17> blueKill_{};
};

// The seven stored parameters of a draw, in the order of the history columns
// 码和 码距 奇数 直落号码 数字斜线 温参I 温参II.
struct DrawParameters {
    std::int32_t maHe = 0, maJu = 0, jiShu = 0, zhiLuo = 0, xieXian = 0, temperatureI = 0,
                 temperatureII = 0;
};

// The parameters of the ticket in row 0 of the window, for a game of that shape.
DrawParameters ComputeParameters(const HistoryWindow& w, const GameShape& shape = SsqShape);

} // namespace cq
