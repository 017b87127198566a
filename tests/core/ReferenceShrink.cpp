#include "ReferenceShrink.h"

#include "core/CaiPiao.h"

namespace cq::reference {

bool FailsFilter(int filter, const Combination& t, const FilterSettings& settings,
                 const HistoryWindow& loaded, std::span<const Combination> earlierDraws)
{
    if (filter == FilterHistory) {
        for (const Combination& d : earlierDraws) {
            bool same = true;
            for (int c = 1; c <= 7; ++c)
                same = same && d[c] != 0 && d[c] == t[c]; // an empty field equals nothing
            if (same)
                return true;
        }
        return false;
    }
    if (filter == FilterBlue)
        return !InRange(settings.params, KindBlue, t[7]);
    if (filter == FilterZones)
        return !PassZones(settings.marks, settings.zones, t);
    HistoryWindow window = loaded;
    for (int c = 1; c <= 6; ++c)
        window.at(0, c) = t[c];
    CaiPiao calculator;
    calculator.setHistoryRcord(window);
    std::int32_t value = 0;
    switch (filter) {
    case FilterSum: value = calculator.MaHe(); break;
    case FilterSpan: value = calculator.MaJu(); break;
    case FilterOdd: value = calculator.JiShu(); break;
    case FilterDiagonal: value = calculator.XieXian(); break;
    case FilterRepeat: value = calculator.ZhiLuo(); break;
    case FilterTemperatureI: value = calculator.Temperature_I(); break;
    default: value = calculator.Temperature_II(); break;
    }
    return !InRange(settings.params, filter, value);
}

std::vector<std::int8_t> FilterMarks(std::span<const Combination> rows, const CompressFilters& switches,
                                     const FilterSettings& settings, const HistoryWindow& window,
                                     std::span<const Combination> earlierDraws)
{
    std::vector<std::int8_t> marks(rows.size(), 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (switches[FilterHistory] && FailsFilter(FilterHistory, rows[i], settings, window, earlierDraws))
            marks[i] = -1;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] == -1)
            continue;
        for (int k = 1; k <= 9; ++k) {
            if (switches[k] && FailsFilter(k, rows[i], settings, window, earlierDraws)) {
                marks[i] = -1;
                break;
            }
        }
    }
    return marks;
}

std::int32_t Reduce(std::span<const Combination> rows, std::vector<std::int8_t>& marks, int level)
{
    if (level <= 0)
        return 0;
    std::int32_t removed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (marks[i] != 0)
            continue;
        marks[i] = 1;
        bool hit[33] = {};
        for (int c = 1; c <= 6; ++c)
            if (rows[i][c] >= 1 && rows[i][c] <= 33)
                hit[rows[i][c] - 1] = true;
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            if (marks[j] != 0)
                continue;
            int points = rows[j][7] == rows[i][7] ? 1 : 0;
            for (int c = 1; c <= 6; ++c)
                if (rows[j][c] >= 1 && rows[j][c] <= 33 && hit[rows[j][c] - 1])
                    ++points;
            if (points >= level) {
                marks[j] = -1;
                ++removed;
            }
        }
    }
    return removed;
}

} // namespace cq::reference
