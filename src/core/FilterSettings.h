#pragma once
#include "Game.h"
#include "HistoryWindow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace cq {

inline constexpr char32_t MarkMust = U'\u221A';    // "√": the number must appear
inline constexpr char32_t MarkExclude = U'\u00D7'; // "×": the number must not appear
inline constexpr char32_t NoZone = U' ';

inline constexpr int ParamKindCount = 8; // 1 sum … 7 temperature II, 8 blue
inline constexpr int SlotCount = 20;
inline constexpr int ZoneCount = 10; // zones A … J
// The number positions of the largest game: its fronts, then its backs.
inline constexpr int NumberCount = std::max(SsqShape.positions(), DltShape.positions());

enum ParamKind : int {
    KindSum = 1, KindSpan, KindOdd, KindDiagonal, KindRepeat, KindTemperatureI,
    KindTemperatureII, KindBlue
};

struct Slot {
    bool selected = false;
    std::int16_t low = 0;
    std::int16_t high = 0;
};

using Slots = std::array<Slot, SlotCount + 1>; // index 1..20

struct ParamRange {
    std::string name;
    Slots slot{};
};

// The allowed bands of each parameter kind, index 1..8.
struct ParamRangeTable {
    std::array<ParamRange, ParamKindCount + 1> kind{};
};

struct NumberMark {
    char32_t zone = NoZone;
    char32_t option = U' ';
};

// Index 1..frontMax the fronts, then the backs (back b at shape.backPosition(b)):
// 双色球 reds 1..33 and blues 34..49, 大乐透 fronts 1..35 and backs 36..47.
struct NumberMarks {
    std::array<NumberMark, NumberCount + 1> number{};
};

struct Zone {
    bool enabled = false;
    std::string name;
    std::uint32_t colour = 0; // 0xRRGGBB
    Slots slot{};
};

// Zones 1..10, letters A..J.
struct ZoneSettings {
    std::array<Zone, ZoneCount + 1> zone{};
};

// Everything the user has decided about the coming draw.
struct FilterSettings {
    ParamRangeTable params;
    NumberMarks marks;
    ZoneSettings zones;
};

// A ticket: t[1..frontCount] the fronts ascending, the backs ascending from
// t[firstBack()] (双色球: t[1..6] the reds, t[7] the blue; t[0] unused).
using Combination = std::array<std::int16_t, 8>;

// The game's fixed band table: number of slots of a kind, and the bounds of slot s.
int KindSlotCount(int kind, const Game& game = SsqGame());
Slot FixedBand(int kind, int slot, const Game& game = SsqGame());
// Writes the fixed bounds into every slot of every kind (flags untouched).
void ApplyFixedBands(ParamRangeTable& table, const Game& game = SsqGame());

char32_t ZoneLetter(int zone);      // 1..10 → 'A'..'J'
int ZoneOfLetter(char32_t letter);  // 'A'..'J' → 1..10, else 0
// Sets each zone enabled when at least one number carries its letter.
void RecomputeZoneEnabled(const NumberMarks& marks, ZoneSettings& zones);

bool InRange(const ParamRangeTable& t, int kind, std::int32_t value);
inline bool BlueInRange(const ParamRangeTable& t, std::int32_t blue) { return InRange(t, KindBlue, blue); }
std::int16_t RangeMax(const ParamRangeTable& t, int kind);
std::int16_t RangeMin(const ParamRangeTable& t, int kind);

// The seven parameter tests of the ticket in row 0 of the window, in order,
// each parameter computed only when every earlier test passed.
bool PassParameters(const ParamRangeTable& t, const HistoryWindow& w);

// The ticket's fronts hold n.
bool ContainsRed(const Combination& t, int n, const GameShape& shape = SsqShape);
// Every "√" number is on the ticket and no "×" one, fronts and backs.
bool PassMarks(const NumberMarks& marks, const Combination& t, const GameShape& shape = SsqShape);
// Each enabled zone holds an allowed count of the ticket's numbers (fronts and
// backs, by the zone letter of their positions).
bool PassZones(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t,
               const GameShape& shape = SsqShape);
bool PassMarksAndZones(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t,
                       const GameShape& shape = SsqShape);
// PassZones with the shape fixed when compiled, for the loops over many tickets.
template <GameShape S>
bool PassZonesOf(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t);
extern template bool PassZonesOf<SsqShape>(const NumberMarks&, const ZoneSettings&, const Combination&);
extern template bool PassZonesOf<DltShape>(const NumberMarks&, const ZoneSettings&, const Combination&);
// Every back of the ticket lies in a selected band of kind 8.
bool BacksInRange(const ParamRangeTable& t, const Combination& ticket, const GameShape& shape = SsqShape);

} // namespace cq
