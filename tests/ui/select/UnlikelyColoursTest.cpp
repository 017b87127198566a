/*
 * Checks the panel's unlikely colouring against history::UnlikelyForPeriod on the same store for
 * several periods, and that an early period colours nothing. It also checks that marking and
 * resetting colours leave ticks, bankers and the count labels alone. The fixture's coloured()
 * counts the boxes in the unlikely colours, and while counting it also asserts that every box
 * holds one of the known colours.
 */
#include "PanelFixture.h"

#include "ui/select/NumberColours.h"
#include "history/UnlikelyForPeriod.h"


using namespace cq;
using namespace cq::test;
namespace colours = ui::select;

namespace {
// Number of reds and of blues currently painted in their unlikely colour.
struct Coloured {
    int reds = 0, blues = 0;
};
} // namespace

class UnlikelyColours : public PanelTest {
protected:
    // A red may also be banker yellow, but a blue may not. A box in any other colour fails the
    // test and is still counted as not unlikely.
    Coloured coloured() const
    {
        Coloured c;
        for (int n = 1; n <= 33; ++n) {
            const QColor col = red(n)->colour();
            EXPECT_TRUE(col == colours::PlainRed || col == colours::UnlikelyRed || col == colours::BankerYellow) << n;
            c.reds += col == colours::UnlikelyRed;
        }
        for (int n = 1; n <= 16; ++n) {
            const QColor col = blue(n)->colour();
            EXPECT_TRUE(col == colours::PlainBlue || col == colours::UnlikelyBlue) << n;
            c.blues += col == colours::UnlikelyBlue;
        }
        return c;
    }
};

TEST_F(UnlikelyColours, MarksAgreeWithTheKillPassesForThePeriod)
{
    for (int period : {3494, 3000, 120}) {
        SCOPED_TRACE(period);
        // Colours are reset before each period, so marks left by the previous period cannot make a
        // box look marked.
        panel.ResetNumberColours();
        panel.MarkUnlikely(period);
        const UnlikelyMarks expected = history::UnlikelyForPeriod(store_.main(), period);
        // The expected marks are bit sets indexed by the number itself, so bit 0 is unused: red 5
        // should be unlikely exactly when bit 5 of expected.reds is set.
        for (int n = 1; n <= 33; ++n)
            EXPECT_EQ(red(n)->colour() == colours::UnlikelyRed, bool(expected.reds >> n & 1)) << "red " << n;
        for (int n = 1; n <= 16; ++n)
            EXPECT_EQ(blue(n)->colour() == colours::UnlikelyBlue, bool(expected.blues >> n & 1)) << "blue " << n;
        const Coloured c = coloured();
        // Each period must mark at least one number on each side, but no more than 6 reds and 5
        // blues.
        EXPECT_GT(c.reds, 0);
        EXPECT_LE(c.reds, 6);
        EXPECT_GT(c.blues, 0);
        EXPECT_LE(c.blues, 5);
    }
}

TEST_F(UnlikelyColours, TooFewEarlierDrawsColourNothing)
{
    panel.MarkUnlikely(5); // draws 1..4 only
    const Coloured c = coloured();
    EXPECT_EQ(c.reds, 0);
    EXPECT_EQ(c.blues, 0);
}

TEST_F(UnlikelyColours, TicksAndBankersSurviveMarkingAndReset)
{
    tickRedRange(1, 12);
    tickBlueRange(1, 3);
    // The six bankers are the lowest of the twelve ticked reds. The checks below expect them to
    // stay checked and to stay counted in the red label.
    for (int n = 1; n <= 6; ++n)
        makeBanker(n);
    panel.MarkUnlikely(3494);
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(red(n)->isChecked(), n <= 12);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(red(n)->isBanker()) << "a marked banker keeps its tag";
    EXPECT_EQ(panel.BankerCount(), 6);

    panel.ResetNumberColours();
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(red(n)->colour(), colours::PlainRed);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(blue(n)->colour(), colours::PlainBlue);
    EXPECT_EQ(panel.BankerCount(), 6);
    EXPECT_EQ(redLabel(), 12);
    EXPECT_EQ(blueLabel(), 3);
}
