#pragma once
#include "Game.h"
#include "HistoryWindow.h"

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
inline constexpr int NumberCount = 49; // reds 1..33, blues 34..49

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

// Index 1..33 the reds, 34..49 the blues (blue b at b + 33).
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

// A ticket: t[1..6] the reds ascending, t[7] the blue (t[0] unused).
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

bool ContainsRed(const Combination& t, int n);
bool PassMarks(const NumberMarks& marks, const Combination& t);
bool PassZones(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t);
bool PassMarksAndZones(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t);

} // namespace cq
