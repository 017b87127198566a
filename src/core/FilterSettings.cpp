/*
 * Holds the game-independent logic of the filter settings. It fills parameter slots from a game's
 * fixed band rules, maps zone letters to zone numbers and back, and keeps zone enabled flags in
 * step with the marks. It also tests a ticket against the parameter bands, the "√"/"×" marks, the
 * zone counts and the back bands. PassZones picks a compile-time shape so the per-ticket loops use
 * constant column counts.
 */
#include "FilterSettings.h"

#include "CaiPiao.h"

namespace cq {

int KindSlotCount(int kind, const Game& game)
{
    return (kind >= 1 && kind <= ParamKindCount) ? game.bands[static_cast<std::size_t>(kind)].slots : 0;
}

Slot FixedBand(int kind, int slot, const Game& game)
{
    Slot band;
    // An unknown kind has no slots, so it also gets the default empty band 0..0.
    if (slot < 1 || slot > KindSlotCount(kind, game))
        return band;
    const BandRule& r = game.bands[static_cast<std::size_t>(kind)];
    // The bands fall as the slot index grows. For example, firstLow 100, step 10 and width 9 put
    // slot 3 at 80..89.
    band.low = static_cast<std::int16_t>(r.firstLow - r.step * (slot - 1));
    band.high = static_cast<std::int16_t>(band.low + r.width);
    return band;
}

// Slots past a kind's slot count get 0..0.
void ApplyFixedBands(ParamRangeTable& table, const Game& game)
{
    for (int k = 1; k <= ParamKindCount; ++k) {
        for (int s = 1; s <= SlotCount; ++s) {
            const Slot band = FixedBand(k, s, game);
            table.kind[k].slot[s].low = band.low;
            table.kind[k].slot[s].high = band.high;
        }
    }
}

char32_t ZoneLetter(int zone)
{
    return static_cast<char32_t>(U'A' + zone - 1);
}

int ZoneOfLetter(char32_t letter)
{
    return (letter >= U'A' && letter <= U'J') ? static_cast<int>(letter - U'A') + 1 : 0;
}

// Every flag is cleared first, so a zone whose letter no longer appears on any number is switched
// off.
void RecomputeZoneEnabled(const NumberMarks& marks, ZoneSettings& zones)
{
    for (int z = 1; z <= ZoneCount; ++z)
        zones.zone[z].enabled = false;
    for (int i = 1; i <= NumberCount; ++i) {
        if (const int z = ZoneOfLetter(marks.number[i].zone))
            zones.zone[z].enabled = true;
    }
}

// A value passes if any selected slot holds it; with no slot selected, nothing passes.
bool InRange(const ParamRangeTable& t, int kind, std::int32_t value)
{
    for (int s = 1; s <= SlotCount; ++s) {
        const Slot& slot = t.kind[kind].slot[s];
        if (slot.selected && slot.low <= value && value <= slot.high)
            return true;
    }
    return false;
}

// With the fixed bands, which fall as the index grows, the first selected slot is the highest one.
// This returns 0 when none is selected.
std::int16_t RangeMax(const ParamRangeTable& t, int kind)
{
    for (int s = 1; s <= SlotCount; ++s) {
        if (t.kind[kind].slot[s].selected)
            return t.kind[kind].slot[s].high;
    }
    return 0;
}

// Scans from the last slot, so under the falling fixed bands it finds the lowest selected band.
std::int16_t RangeMin(const ParamRangeTable& t, int kind)
{
    for (int s = SlotCount; s >= 1; --s) {
        if (t.kind[kind].slot[s].selected)
            return t.kind[kind].slot[s].low;
    }
    return 0;
}

// && stops at the first failing test, so the later parameters are never computed for a rejected
// ticket.
bool PassParameters(const ParamRangeTable& t, const HistoryWindow& w)
{
    return InRange(t, KindSum, CaiPiao::MaHe(w))
        && InRange(t, KindSpan, CaiPiao::MaJu(w))
        && InRange(t, KindOdd, CaiPiao::JiShu(w))
        && InRange(t, KindDiagonal, CaiPiao::XieXian(w))
        && InRange(t, KindRepeat, CaiPiao::ZhiLuo(w))
        && InRange(t, KindTemperatureI, CaiPiao::Temperature_I(w))
        && InRange(t, KindTemperatureII, CaiPiao::Temperature_II(w));
}

bool ContainsRed(const Combination& t, int n, const GameShape& shape)
{
    for (int c = 1; c <= shape.frontCount; ++c) {
        if (t[c] == n)
            return true;
    }
    return false;
}

namespace {

// Looks only at the back columns, so a back equal to some front value is not confused with it.
bool containsBack(const Combination& t, int b, const GameShape& shape)
{
    for (int c = shape.firstBack(); c <= shape.columns(); ++c) {
        if (t[c] == b)
            return true;
    }
    return false;
}

} // namespace

// Front n's mark sits at index n and back b's at backPosition(b), matching the layout of
// NumberMarks.
bool PassMarks(const NumberMarks& marks, const Combination& t, const GameShape& shape)
{
    for (int n = 1; n <= shape.frontMax; ++n) {
        const char32_t option = marks.number[n].option;
        if (option == MarkMust && !ContainsRed(t, n, shape))
            return false;
        if (option == MarkExclude && ContainsRed(t, n, shape))
            return false;
    }
    for (int b = 1; b <= shape.backMax; ++b) {
        const char32_t option = marks.number[shape.backPosition(b)].option;
        if (option == MarkMust && !containsBack(t, b, shape))
            return false;
        if (option == MarkExclude && containsBack(t, b, shape))
            return false;
    }
    return true;
}

bool PassZones(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t, const GameShape& shape)
{
    return shape == DltShape ? PassZonesOf<DltShape>(marks, zones, t) : PassZonesOf<SsqShape>(marks, zones, t);
}

template <GameShape S>
bool PassZonesOf(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t)
{
    int count[ZoneCount + 1] = {};
    for (int c = 1; c <= S.columns(); ++c) {
        // A front's value is its own mark index, and a back's value is mapped to its position
        // after the fronts. Values outside 1..positions() are skipped.
        const int index = c < S.firstBack() ? t[c] : S.backPosition(t[c]);
        if (index >= 1 && index <= S.positions()) {
            if (const int z = ZoneOfLetter(marks.number[index].zone))
                ++count[z];
        }
    }
    // Each enabled zone needs a selected slot among the first ten that holds its count. With no
    // zone enabled, the result stays false.
    bool result = false;
    for (int z = 1; z <= ZoneCount; ++z) {
        const Zone& zone = zones.zone[z];
        if (!zone.enabled)
            continue;
        result = false;
        for (int s = 1; s <= 10; ++s) { // only the first ten slots count
            const Slot& slot = zone.slot[s];
            if (slot.selected && slot.low <= count[z] && count[z] <= slot.high) {
                result = true;
                break;
            }
        }
        if (!result)
            return false;
    }
    return result;
}

// Explicit instantiations for the two shapes that PassZones dispatches to, declared extern in the
// header.
template bool PassZonesOf<SsqShape>(const NumberMarks&, const ZoneSettings&, const Combination&);
template bool PassZonesOf<DltShape>(const NumberMarks&, const ZoneSettings&, const Combination&);

bool PassMarksAndZones(const NumberMarks& marks, const ZoneSettings& zones, const Combination& t,
                       const GameShape& shape)
{
    return PassMarks(marks, t, shape) && PassZones(marks, zones, t, shape);
}

bool BacksInRange(const ParamRangeTable& t, const Combination& ticket, const GameShape& shape)
{
    for (int c = shape.firstBack(); c <= shape.columns(); ++c)
        if (!InRange(t, KindBlue, ticket[c]))
            return false;
    return true;
}

} // namespace cq
