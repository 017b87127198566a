/*
 * Builds random filter settings, history windows and exclusions for tests, all drawn from a
 * caller's mt19937 so a seed reproduces a run. RandomSettings first applies the game's fixed
 * bands, then randomises which parameter slots are selected, the "×"/"√" marks and, optionally,
 * zone letters and zone slots. PassEverything builds settings that every ticket passes.
 * RandomWindow fills up to ten rows with valid draws, and ExcludeFronts narrows a settings object
 * down to a small space.
 */
#include "RandomSettings.h"

#include <algorithm>
#include <numeric>

namespace cq::fixture {

namespace {
bool chance(std::mt19937& rng, double p)
{
    // The draw lies in [0, 1), so p ≤ 0 never fires and p ≥ 1 always does.
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < p;
}
} // namespace

FilterSettings RandomSettings(std::mt19937& rng, const SettingsShape& shape, const Game& game)
{
    const GameShape& g = game.shape;
    FilterSettings s;
    // Bands come from the game first; only the `selected` flags are randomised after this.
    ApplyFixedBands(s.params, game);
    // Span is skipped here and handled below, so only a few span slots are ever selected.
    for (int k = 1; k <= ParamKindCount; ++k) {
        if (k == KindSpan)
            continue;
        for (int sl = 1; sl <= KindSlotCount(k, game); ++sl)
            s.params.kind[k].slot[sl].selected = chance(rng, shape.slotChance);
    }
    // The picks are made with replacement among slots 1 to 14, so repeats select fewer slots. For
    // example, picks 5, 5, 9 select just two.
    const int spanSlots = std::uniform_int_distribution<int>(1, shape.maxSpanSlots)(rng);
    for (int n = 0; n < spanSlots; ++n)
        s.params.kind[KindSpan].slot[std::uniform_int_distribution<int>(1, 14)(rng)].selected = true;

    for (int i = 1; i <= g.positions(); ++i) {
        NumberMark& m = s.marks.number[i];
        // "×" is tried first on every position, and only a front left unmarked may become "√".
        // Backs get "√" only from the rare draw below.
        if (chance(rng, shape.crossChance))
            m.option = MarkExclude;
        else if (i <= g.frontMax && chance(rng, shape.mustChance))
            m.option = MarkMust;
    }
    if (chance(rng, 0.05)) // now and then a back that must appear
        s.marks.number[g.backPosition(std::uniform_int_distribution<int>(1, g.backMax)(rng))].option = MarkMust;

    if (shape.zones) {
        // Between one and four letters are in use. About one position in ten keeps whatever zone
        // it had.
        const int zones = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int i = 1; i <= g.positions(); ++i)
            if (!chance(rng, 0.1))
                s.marks.number[i].zone = ZoneLetter(std::uniform_int_distribution<int>(1, zones)(rng));
        RecomputeZoneEnabled(s.marks, s.zones);
        for (int z = 1; z <= ZoneCount; ++z) {
            for (int sl = 1; sl <= 12; ++sl) { // slots 11 and 12 must make no difference
                // Each slot allows exactly one count: slot 1 → 7, slot 8 → 0, slot 9 → 7, slot 10
                // → 6, slot 11 → 5, slot 12 → 4.
                s.zones.zone[z].slot[sl].low = s.zones.zone[z].slot[sl].high = static_cast<std::int16_t>(7 - (sl - 1) % 8);
                s.zones.zone[z].slot[sl].selected = chance(rng, 0.75);
            }
        }
    }
    return s;
}

FilterSettings PassEverything()
{
    FilterSettings s;
    for (int k = 1; k <= ParamKindCount; ++k) {
        // Slot 1 of each kind is selected with range 0 to 1000, which every parameter value falls
        // inside.
        s.params.kind[k].slot[1] = {true, 0, 1000};
    }
    for (int i = 1; i <= NumberCount; ++i)
        s.marks.number[i].zone = U'A';
    RecomputeZoneEnabled(s.marks, s.zones);
    s.zones.zone[1].slot[1] = {true, 0, 7};
    return s;
}

HistoryWindow RandomWindow(std::mt19937& rng, const GameShape& game)
{
    HistoryWindow w;
    // With 0 to 10 rows filled, rows past `rows` keep their default contents.
    const int rows = std::uniform_int_distribution<int>(0, 10)(rng);
    std::vector<std::int16_t> numbers(static_cast<std::size_t>(game.frontMax));
    std::iota(numbers.begin(), numbers.end(), std::int16_t{1});
    std::vector<std::int16_t> backs(static_cast<std::size_t>(game.backMax));
    std::iota(backs.begin(), backs.end(), std::int16_t{1});
    for (int r = 1; r <= rows; ++r) {
        // Shuffling and then sorting the first frontCount entries gives a random ascending draw
        // with no repeated number.
        std::shuffle(numbers.begin(), numbers.end(), rng);
        std::sort(numbers.begin(), numbers.begin() + game.frontCount);
        for (int c = 1; c <= game.frontCount; ++c)
            w.at(r, c) = numbers[static_cast<std::size_t>(c - 1)];
        if (game.backCount == 1) {
            w.at(r, game.firstBack()) =
                static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, game.backMax)(rng));
        } else {
            std::shuffle(backs.begin(), backs.end(), rng);
            std::sort(backs.begin(), backs.begin() + game.backCount);
            for (int c = 0; c < game.backCount; ++c)
                w.at(r, game.firstBack() + c) = backs[static_cast<std::size_t>(c)];
        }
    }
    return w;
}

void ExcludeFronts(std::mt19937& rng, FilterSettings& settings, int count, const GameShape& game)
{
    std::vector<int> open;
    for (int n = 1; n <= game.frontMax; ++n)
        if (settings.marks.number[n].option != MarkMust)
            open.push_back(n);
    std::shuffle(open.begin(), open.end(), rng);
    // Numbers marked "√" are never crossed out, and a `count` above the open numbers stops at
    // their number.
    for (int i = 0; i < count && i < static_cast<int>(open.size()); ++i)
        settings.marks.number[open[static_cast<std::size_t>(i)]].option = MarkExclude;
}

} // namespace cq::fixture
