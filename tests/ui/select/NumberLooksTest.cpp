// How the number boxes look: every caption reads on the plate behind it, and
// a box marked unlikely still looks like a box that can be ticked.
#include "PanelFixture.h"

#include "ui/select/NumberColours.h"

#include <QImage>
#include <QStyle>
#include <QStyleOptionButton>

#include <cmath>
#include <functional>
#include <map>

using namespace cq;
using namespace cq::test;
namespace colours = ui::select;

namespace {

double Luminance(const QColor& c)
{
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// The contrast ratio of two colours as WCAG defines it (1 to 21).
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of a box is painted in: its plate.
QColor Plate(const QImage& image)
{
    std::map<QRgb, int> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++seen[image.pixel(x, y)];
    }
    const auto most =
        std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return QColor::fromRgb(most->first);
}

QRect IndicatorRect(const QCheckBox* box)
{
    QStyleOptionButton opt;
    opt.initFrom(box);
    // The style leaves the indicator's last row and column to the background.
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box).adjusted(0, 0, -1, -1);
}

// Whether two boxes draw the same tick box; its rounded corners are let off,
// as they blend into each box's own plate.
bool SameTickBox(const QImage& a, const QImage& b, const QRect& indicator)
{
    for (int y = indicator.top(); y <= indicator.bottom(); ++y) {
        for (int x = indicator.left(); x <= indicator.right(); ++x) {
            const bool corner =
                (x == indicator.left() || x == indicator.right()) && (y == indicator.top() || y == indicator.bottom());
            if (!corner && a.pixel(x, y) != b.pixel(x, y))
                return false;
        }
    }
    return true;
}

} // namespace

TEST_F(PanelTest, EveryNumberReadsOnItsPlate)
{
    struct Case {
        const char* state;
        std::function<ui::select::NumberBox*()> make;
        bool darkPlate;
    };
    const Case cases[] = {
        {"plain red", [&] { return red(3); }, true},
        {"plain blue", [&] { return blue(3); }, true},
        {"banker",
         [&] {
             red(5)->click();
             makeBanker(5);
             return red(5);
         },
         true},
        {"unlikely red",
         [&] {
             red(7)->setColour(colours::UnlikelyRed);
             return red(7);
         },
         false},
        {"unlikely blue",
         [&] {
             blue(7)->setColour(colours::UnlikelyBlue);
             return blue(7);
         },
         false},
    };
    panel.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ui::select::NumberBox* box = c.make();
        const QColor plate = Plate(box->grab().toImage());
        EXPECT_EQ(plate.lightness() < 128, c.darkPlate) << plate.name().toStdString();
        // 4.5:1, what text of any size needs to be read.
        EXPECT_GE(Contrast(box->colour(), plate), 4.5)
            << box->colour().name().toStdString() << " on " << plate.name().toStdString();
    }
    ASSERT_TRUE(red(5)->isBanker());
}

TEST_F(PanelTest, UnlikelyNumbersHaveTheTickBoxesOfPlainOnes)
{
    panel.show();
    red(9)->setColour(colours::UnlikelyRed);
    blue(9)->setColour(colours::UnlikelyBlue);
    for (auto [plain, unlikely] : {std::pair{red(8), red(9)}, std::pair{blue(8), blue(9)}}) {
        SCOPED_TRACE(unlikely->text().toStdString());
        EXPECT_TRUE(unlikely->isEnabled());
        const QRect indicator = IndicatorRect(unlikely);
        ASSERT_EQ(indicator, IndicatorRect(plain));
        EXPECT_TRUE(SameTickBox(unlikely->grab().toImage(), plain->grab().toImage(), indicator))
            << "an unlikely number's tick box is drawn as a plain number's";
    }
}
