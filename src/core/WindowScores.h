#pragma once
#include "CaiPiao.h"
#include "FilterSettings.h"
#include "HistoryWindow.h"

#include <array>
#include <cstdint>

namespace cq {

// What one candidate red contributes to the five window-dependent parameters.
// Diagonals, repeats and both temperatures are sums over the six reds of a
// per-number count, so a window is reduced once to a table of these counts and
// a ticket's parameters become six look-ups.
struct NumberScore {
    std::uint8_t diagonal = 0;     // 1 when row 1 holds the number one above or below
    std::uint8_t repeat = 0;       // 1 when row 1 holds the number
    std::uint8_t temperatureI = 0; // rows 1..5 holding the number
    std::uint8_t temperatureII = 0;// rows 1..10 holding the number
};

class WindowScores {
public:
    // Scores against the first `fronts` columns of the window's rows.
    explicit WindowScores(const HistoryWindow& window, int fronts = SsqShape.frontCount);

    // The score of any value; 0 ("no number") scores nothing, as in CaiPiao.
    NumberScore of(std::int32_t number) const;

    // The seven parameters CaiPiao gives for these reds in row 0 of the window,
    // whatever the reds are (unsorted, repeated, out of range).
    DrawParameters Measure(const std::int16_t reds[SsqShape.frontCount]) const
    {
        return MeasureFronts<SsqShape.frontCount>(reds);
    }
    // The same for `count` fronts (those of either game).
    DrawParameters Measure(const std::int16_t* fronts, int count) const;
    template <int Fronts>
    DrawParameters MeasureFronts(const std::int16_t* fronts) const;

private:
    static constexpr int TableSize = 64; // values 0..63 are looked up, others computed
    NumberScore compute(std::int32_t number) const;

    HistoryWindow window_;
    int fronts_;
    std::array<NumberScore, TableSize> table_{};
};

extern template DrawParameters WindowScores::MeasureFronts<SsqShape.frontCount>(const std::int16_t*) const;
extern template DrawParameters WindowScores::MeasureFronts<DltShape.frontCount>(const std::int16_t*) const;

// InRange of every parameter kind as a table over the values a real ticket can
// take; values outside the table fall back to InRange itself.
class ParameterGate {
public:
    explicit ParameterGate(const ParamRangeTable& table);
    bool Allows(int kind, std::int32_t value) const
    {
        if (value >= 0 && value < TableSize)
            return allowed_[kind][value];
        return InRange(table_, kind, value);
    }

private:
    static constexpr int TableSize = 256;
    ParamRangeTable table_;
    std::array<std::array<bool, TableSize>, ParamKindCount + 1> allowed_{};
};

} // namespace cq
