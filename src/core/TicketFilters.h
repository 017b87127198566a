#pragma once
#include "FilterSettings.h"
#include "HistoryWindow.h"
#include "WindowScores.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace cq {

// The ten switchable log filters, by switch index.
enum TicketFilter : int {
    FilterHistory = 0, // an earlier draw has the same fronts and backs
    FilterSum = 1,     // 1..7: the parameter of that ParamKind in range
    FilterSpan,
    FilterOdd,
    FilterDiagonal,
    FilterRepeat,
    FilterTemperatureI,
    FilterTemperatureII,
    FilterBlue = 8,  // every back in a selected band of kind 8
    FilterZones = 9, // PassZones on the fronts and the backs
};
inline constexpr int TicketFilterCount = 10;

// Switch k on: filter k applies.
using CompressFilters = std::array<bool, TicketFilterCount>;

// The log filters of one period as pure predicates. Built once per run from
// the settings, the window loaded for the period (LoadHistoryWindow; row 0 is
// not read) and every history draw with 总期数 below the period, in any order,
// with 0 for an empty field. Tickets are judged as the log holds them: no
// order or range is assumed. The parameters are measured on the game's fronts,
// the back test asks every back.
class TicketFilters {
public:
    TicketFilters(const FilterSettings& settings, const HistoryWindow& window,
                  std::span<const Combination> earlierDraws, const GameShape& shape = SsqShape);

    // The ticket passes filter k (0..9).
    bool Pass(int filter, const Combination& ticket) const;

    // The first switched-on filter the ticket fails, in the order a run applies
    // them (history, the seven parameters, blue, zones), or −1 when it passes.
    int FirstFailing(const CompressFilters& switches, const Combination& ticket) const;

    const GameShape& shape() const { return shape_; }

private:
    bool inHistory(const Combination& ticket) const;
    static std::int32_t parameter(const DrawParameters& p, int kind);
    using Key =
        std::array<std::int16_t, std::tuple_size_v<Combination> - 1>; // a ticket's columns, 0 past the game's last
    Key key(const Combination& ticket) const;
    // The same with the shape fixed when compiled, for the loop over the rows.
    template <GameShape S>
    static Key keyOf(const Combination& ticket);
    template <GameShape S>
    bool backsAllowed(const Combination& ticket) const;
    template <GameShape S>
    int firstFailing(const CompressFilters& switches, const Combination& ticket) const;

    GameShape shape_;
    FilterSettings settings_;
    WindowScores scores_;
    ParameterGate gate_;
    std::vector<Key> history_; // sorted; no row with an empty field
};

} // namespace cq
