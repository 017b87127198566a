/*
 * Reduces a history window to per-number scores and sums them into a ticket's parameters. The
 * constructor fills a table for values 1..63 once through compute, which reads row 1 for diagonals
 * and repeats and rows 1..10 for temperatures. `of` answers from the table and computes any other
 * value on the fly. MeasureFronts adds up sum, odd count and the four scores over the reds, then
 * takes the spread. ParameterGate likewise tabulates InRange for every kind and value 0..255.
 */
#include "WindowScores.h"

namespace cq {

WindowScores::WindowScores(const HistoryWindow& window, int fronts) : window_(window), fronts_(fronts)
{
    // Entry 0 keeps its empty default, which is also what compute returns for 0.
    for (int n = 1; n < TableSize; ++n)
        table_[n] = compute(n);
}

NumberScore WindowScores::compute(std::int32_t a) const
{
    NumberScore s;
    if (a == 0)
        return s;
    for (int k = 1; k <= fronts_; ++k) {
        const int b = window_.at(1, k);
        if (b + 1 == a || b - 1 == a) {
            s.diagonal = 1;
            break;
        }
    }
    // The break stops at the first column holding the number, so each row counts at most once. A
    // number found in rows 1, 3 and 7 gives temperatureI 2 and temperatureII 3.
    for (int r = 1; r <= 10; ++r) {
        for (int k = 1; k <= fronts_; ++k) {
            if (window_.at(r, k) == a) {
                if (r == 1)
                    s.repeat = 1;
                if (r <= 5)
                    ++s.temperatureI;
                ++s.temperatureII;
                break;
            }
        }
    }
    return s;
}

NumberScore WindowScores::of(std::int32_t number) const
{
    if (number >= 0 && number < TableSize)
        return table_[number];
    return compute(number);
}

DrawParameters WindowScores::Measure(const std::int16_t* fronts, int count) const
{
    // Any count other than DltShape's front count is measured with SsqShape's length.
    return count == DltShape.frontCount ? MeasureFronts<DltShape.frontCount>(fronts)
                                        : MeasureFronts<SsqShape.frontCount>(fronts);
}

template <int Fronts>
DrawParameters WindowScores::MeasureFronts(const std::int16_t* reds) const
{
    DrawParameters p;
    std::int32_t max = 0;
    std::int32_t min = reds[0];
    for (int c = 0; c < Fronts; ++c) {
        const std::int32_t a = reds[c];
        p.maHe += a;
        if (a > max)
            max = a;
        if (a < min)
            min = a;
        p.jiShu += (a % 2 != 0) ? 1 : 0;
        const NumberScore s = of(a);
        p.xieXian += s.diagonal;
        p.zhiLuo += s.repeat;
        p.temperatureI += s.temperatureI;
        p.temperatureII += s.temperatureII;
    }
    p.maJu = max - min;
    return p;
}

template DrawParameters WindowScores::MeasureFronts<SsqShape.frontCount>(const std::int16_t*) const;
template DrawParameters WindowScores::MeasureFronts<DltShape.frontCount>(const std::int16_t*) const;

ParameterGate::ParameterGate(const ParamRangeTable& table) : table_(table)
{
    for (int k = 1; k <= ParamKindCount; ++k)
        for (int v = 0; v < TableSize; ++v)
            allowed_[k][v] = InRange(table, k, v);
}

} // namespace cq
