/*
 * Reads the shipped history text into combinations and cuts views from it by 总期数: the ten-row
 * window before a period and every draw before it.
 */
#include "HistoryFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace cq::fixture {

std::vector<Combination> ReadHistory(const std::string& path)
{
    std::vector<Combination> draws;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        long label = 0;
        Combination d{};
        fields >> label;
        for (int c = 1; c <= 7; ++c)
            fields >> d[c];
        // Only a line whose label and seven numbers all parse is kept; slot 0 stays 0.
        if (fields)
            draws.push_back(d);
    }
    return draws;
}

HistoryWindow WindowBefore(const std::vector<Combination>& draws, int period)
{
    HistoryWindow w;
    int row = 1;
    for (int p = period - 1; p >= period - 10 && p >= 1; --p) {
        // Skipping without advancing row keeps the newest present draw in row 1.
        if (p > static_cast<int>(draws.size()))
            continue; // a period not in the history loads nothing
        for (int c = 1; c <= 7; ++c)
            w.at(row, c) = draws[p - 1][c];
        ++row;
    }
    return w;
}

std::vector<Combination> DrawsBefore(const std::vector<Combination>& draws, int period)
{
    // Period 1 or below gives nothing; period 5 gives draws 0..3, clamped to the history's size.
    const std::size_t n = period <= 1 ? 0 : std::min<std::size_t>(draws.size(), period - 1);
    return {draws.begin(), draws.begin() + static_cast<std::ptrdiff_t>(n)};
}

} // namespace cq::fixture
