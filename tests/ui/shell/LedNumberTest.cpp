/*
 * Tests the LED number control: the glyph indices it shows for a value under a given Design, the
 * size it takes from that design, its redraw when the value is set, and its mouseMoved signal.
 * shownGlyphs returns one index per place, right-aligned, with UnlitDigit for places left dark.
 */
#include "ui/shell/LedNumberCTL.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>

using cq::ui::LedNumberCTL;
using cq::ui::art::UnlitDigit;

namespace {

// Short alias, so the rows of the cases table stay readable.
constexpr int U = UnlitDigit;

struct GlyphCase {
    LedNumberCTL::Design design;
    int value;
    QList<int> shown;
};

class LedGlyphs : public testing::TestWithParam<GlyphCase> {};

TEST_P(LedGlyphs, ShowsPaddedRightAlignedDigits)
{
    const GlyphCase& c = GetParam();
    LedNumberCTL led(c.design, 0);
    led.setValue(c.value);
    EXPECT_EQ(led.shownGlyphs(), c.shown);
    EXPECT_EQ(led.value(), c.value);
}

// The cases show that a value wider than the places keeps its lowest digits, so 12345 in four
// places shows 2345. A negative shows its magnitude, and INT_MIN shows the ten digits of
// 2147483648. With 0 as the third field the leading places stay unlit. With 2 the value is
// zero-padded to two places, giving 07, and with 4 or 6 in four places 35 shows 0035.
INSTANTIATE_TEST_SUITE_P(
    Values, LedGlyphs,
    testing::Values(GlyphCase{{4, false, 4}, 2005, {2, 0, 0, 5}}, GlyphCase{{4, false, 4}, 35, {0, 0, 3, 5}},
                    GlyphCase{{4, false, 4}, 12345, {2, 3, 4, 5}}, GlyphCase{{4, false, 4}, -35, {0, 0, 3, 5}},
                    GlyphCase{{4, false, 0}, 7, {U, U, U, 7}}, GlyphCase{{4, true, 2}, 7, {U, U, 0, 7}},
                    GlyphCase{{4, false, 6}, 35, {0, 0, 3, 5}}, GlyphCase{{1, false, 0}, 0, {0}},
                    GlyphCase{{10, false, 0}, INT_MIN, {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
                    GlyphCase{{12, false, 0}, 42, {U, U, U, U, U, U, U, U, 4, 2}}));

TEST(LedNumber, NewControlShowsOneSmallEight)
{
    LedNumberCTL led;
    EXPECT_EQ(led.shownGlyphs(), QList<int>{8});
    EXPECT_EQ(led.ledLen(), 1);
    EXPECT_FALSE(led.ledStyle());
    EXPECT_EQ(led.showBit(), 0);
}

TEST(LedNumber, TakesTheContainerSizeFromPlacesAndDigitSize)
{
    struct Case {
        LedNumberCTL::Design design;
        QSize size;
    } cases[] = {
        {{4, false, 4}, {60, 29}}, // (4 × 195 + 50 + 70) × (345 + 90) twips
        {{1, true, 0}, {36, 61}},  // (450 + 20 + 70) × (825 + 90) twips
        {{10, true, 0}, {312, 61}},
    };
    for (const Case& c : cases) {
        LedNumberCTL led(c.design, 1);
        EXPECT_EQ(led.size(), c.size) << c.design.ledLen;
    }
}

TEST(LedNumber, RedrawsWhenTheValueIsWritten)
{
    LedNumberCTL led({4, false, 4}, 2005);
    const QImage before = led.grab().toImage();
    led.setValue(35);
    const QImage after = led.grab().toImage();
    // The new picture must also equal that of a fresh control built with 35, so nothing from the
    // earlier value remains.
    EXPECT_NE(before, after);
    // The picture is exactly that of a control made with the new value.
    EXPECT_EQ(after, LedNumberCTL({4, false, 4}, 35).grab().toImage());
}

TEST(LedNumber, ReportsMouseMovesOverTheDigits)
{
    LedNumberCTL led({4, false, 4}, 2005);
    led.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&led));
    QSignalSpy moved(&led, &LedNumberCTL::mouseMoved);
    QTest::mouseMove(&led, QPoint(20, 10));
    ASSERT_GE(moved.count(), 1);
    // The third argument of mouseMoved carries the pointer position in the control's own
    // coordinates.
    EXPECT_EQ(moved.last().at(2).toPoint(), QPoint(20, 10));
}

} // namespace
