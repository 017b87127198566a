/*
 * Checks how filter settings are read from a scratch store's shipped tables, saved back, compared
 * and copied. Each test opens a fresh ScratchStore, loads into a FilterSettings through
 * analysis::LoadSettings, and checks fields of its three parts: params (kinds and their slots),
 * zones and marks (per-number zone letter and option). SaveSettings followed by LoadSettings must
 * give back what SettingsChanged treats as equal, while fixed bands, zone names and enabled flags
 * are not part of that comparison. Later tests feed odd stored flag values and lower-case zone
 * letters to show how the loader reads them.
 */
#include "TestSupport.h"

#include "analysis/Settings.h"

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

TEST(LoadSettings, ShippedRowsFixedBandsAndZones)
{
    ScratchStore scratch;
    FilterSettings s;
    analysis::LoadSettings(scratch.open().main(), s);
    EXPECT_EQ(s.params.kind[KindSum].name, " 码和走势线");
    EXPECT_EQ(s.params.kind[KindSum].slot[20].low, 30);
    EXPECT_EQ(s.params.kind[KindBlue].slot[16].high, 1);
    EXPECT_TRUE(s.params.kind[KindSpan].slot[14].selected);
    EXPECT_EQ(s.zones.zone[1].name, "区间A");
    EXPECT_EQ(s.zones.zone[10].name, "区间J");
    for (int z = 1; z <= 10; ++z)
        EXPECT_EQ(s.zones.zone[z].enabled, z <= 4) << z;
    EXPECT_EQ(s.marks.number[11].zone, U'A');
    EXPECT_EQ(s.marks.number[49].zone, U'D');
    EXPECT_EQ(s.marks.number[1].option, U' ');
}

TEST(SaveSettings, RoundTripAndChangeDetection)
{
    ScratchStore scratch;
    const QSqlDatabase db = scratch.open().main();
    FilterSettings current, defaults;
    analysis::LoadSettings(db, current);
    analysis::CopySettings(current, defaults);
    EXPECT_FALSE(analysis::SettingsChanged(current, defaults));

    // Differences that do not count.
    current.params.kind[KindSum].slot[3].low = 1;
    current.zones.zone[2].name = "renamed";
    current.zones.zone[7].enabled = true;
    EXPECT_FALSE(analysis::SettingsChanged(current, defaults));

    struct Change {
        const char* what;
        std::function<void(FilterSettings&)> apply;
    };
    const Change changes[] = {
        {"kind slot", [](FilterSettings& s) { s.params.kind[KindTemperatureII].slot[16].selected = false; }},
        {"zone slot", [](FilterSettings& s) { s.zones.zone[10].slot[20].selected = false; }},
        {"option mark", [](FilterSettings& s) { s.marks.number[40].option = MarkExclude; }},
        {"zone letter", [](FilterSettings& s) { s.marks.number[12].zone = U'J'; }},
    };
    // Each change is tried alone on a copy, so that one change by itself is proven to count, and
    // then applied to current so the save below carries all four together.
    for (const Change& c : changes) {
        FilterSettings changed = current;
        c.apply(changed);
        EXPECT_TRUE(analysis::SettingsChanged(changed, defaults)) << c.what;
        c.apply(current);
    }

    analysis::SaveSettings(db, current);
    FilterSettings reloaded;
    analysis::LoadSettings(db, reloaded);
    EXPECT_FALSE(analysis::SettingsChanged(reloaded, current));
    EXPECT_TRUE(analysis::SettingsChanged(reloaded, defaults));
    // The zone 7 enabled flag set above did not count as a change and is not what is checked here:
    // the flag is worked out again from the letters when the settings are loaded.
    EXPECT_TRUE(reloaded.zones.zone[10].enabled) << "J now has number 12";
    EXPECT_EQ(reloaded.marks.number[40].option, MarkExclude);
    EXPECT_FALSE(reloaded.params.kind[KindTemperatureII].slot[16].selected);
    EXPECT_EQ(reloaded.params.kind[KindSum].slot[3].low, 149) << "bands are fixed, never stored";
}

TEST(LoadSettings, EmptyOrZeroFlagsAndLowerCaseLetters)
{
    ScratchStore scratch;
    const QSqlDatabase db = scratch.open().main();
    // The row with Index 0 fills kind 1, so columns 00 to 03 become its slots 1 to 4: NULL, '0'
    // and '' read as not selected, and any other text, here 'x', reads as selected.
    Sql(db, QStringLiteral("UPDATE 参数表 SET \"00\"=NULL, \"01\"='0', \"02\"='', \"03\"='x' WHERE \"Index\"=0"));
    // The loader keeps a lower-case letter as it is, and no number then carries upper-case A, so
    // zone 1 comes out disabled.
    Sql(db, QStringLiteral("UPDATE 号码特性 SET 所属区间='a' WHERE \"Index\"<=11"));
    FilterSettings s;
    analysis::LoadSettings(db, s);
    EXPECT_FALSE(s.params.kind[1].slot[1].selected);
    EXPECT_FALSE(s.params.kind[1].slot[2].selected);
    EXPECT_FALSE(s.params.kind[1].slot[3].selected);
    EXPECT_TRUE(s.params.kind[1].slot[4].selected);
    EXPECT_EQ(s.marks.number[1].zone, U'a');
    EXPECT_FALSE(s.zones.zone[1].enabled);
}

TEST(CopySettings, KeepsTheDestinationsColours)
{
    FilterSettings a, b;
    a.zones.zone[3].colour = 0xFF0000;
    a.zones.zone[3].slot[2].selected = true;
    // Only the selections are copied from a to b; b's own colour stays in place.
    b.zones.zone[3].colour = 0x00FF00;
    analysis::CopySettings(a, b);
    EXPECT_TRUE(b.zones.zone[3].slot[2].selected);
    EXPECT_EQ(b.zones.zone[3].colour, 0x00FF00u);
}

TEST(LoadSettings, ShippedSlotsAreSelectedOnlyWhereAKindHasThem)
{
    ScratchStore scratch;
    FilterSettings s;
    analysis::LoadSettings(scratch.open().main(), s);
    // In the shipped settings each kind has its first KindSlotCount(k) slots selected and the
    // slots beyond that count cleared.
    for (int k = 1; k <= ParamKindCount; ++k) {
        for (int slot = 1; slot <= SlotCount; ++slot)
            EXPECT_EQ(s.params.kind[k].slot[slot].selected, slot <= KindSlotCount(k)) << "kind " << k << " slot " << slot;
    }
    // Only "6 odd numbers" marked: a ticket of six even reds must not pass.
    for (int slot = 2; slot <= SlotCount; ++slot)
        s.params.kind[KindOdd].slot[slot].selected = false;
    // Slot 1 of KindOdd is the only slot left selected, so only a count of 6 odd reds is in range.
    EXPECT_TRUE(InRange(s.params, KindOdd, 6));
    EXPECT_FALSE(InRange(s.params, KindOdd, 0));
}
