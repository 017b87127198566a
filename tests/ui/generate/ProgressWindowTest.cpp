#include "ui/generate/frmTip_ro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

using cq::ui::frmTip_ro;

namespace {
QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}
} // namespace

TEST(ProgressWindow, CounterShowsSevenDigits)
{
    frmTip_ro tip(nullptr, {});
    EXPECT_EQ(tip.counterText(), QStringLiteral("0000000"));
    EXPECT_TRUE(tip.counter()->isReadOnly());
    for (auto [count, text] : {std::pair{42, "0000042"}, std::pair{50012, "0050012"}, std::pair{0, "0000000"}}) {
        tip.setCount(count);
        EXPECT_EQ(tip.counterText(), QString::fromLatin1(text));
        EXPECT_EQ(tip.count(), count);
    }
}

TEST(ProgressWindow, LabelsStopAndHideAndLightUpUnderThePointer)
{
    int stops = 0, hides = 0;
    frmTip_ro tip(nullptr, {[] { return true; }, [&] { ++stops; }, [&] { ++hides; }});
    tip.show();
    EXPECT_EQ(tip.stopLabel()->text(), QStringLiteral("停止"));
    EXPECT_EQ(tip.hideLabel()->text(), QStringLiteral("隐藏"));
    EXPECT_EQ(TextColour(tip.stopLabel()), frmTip_ro::LabelRest);

    QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), tip.stopLabel()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip.stopLabel(), &over);
    EXPECT_EQ(TextColour(tip.stopLabel()), frmTip_ro::LabelHover);
    EXPECT_EQ(TextColour(tip.hideLabel()), frmTip_ro::LabelRest);

    QMouseEvent elsewhere(QEvent::MouseMove, QPointF(5, 5), tip.counter()->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tip.counter(), &elsewhere);
    EXPECT_EQ(TextColour(tip.stopLabel()), frmTip_ro::LabelRest);
    EXPECT_EQ(TextColour(tip.hideLabel()), frmTip_ro::LabelRest);

    QTest::mouseClick(tip.stopLabel(), Qt::LeftButton);
    QTest::mouseClick(tip.hideLabel(), Qt::LeftButton);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(hides, 1);
}

TEST(ProgressWindow, PictureWrapsAroundTheStripAndStopsWithTheSearch)
{
    bool searching = true;
    frmTip_ro tip(nullptr, {[&] { return searching; }, {}, {}});
    tip.show();
    tip.startAnimation();
    EXPECT_TRUE(tip.animating());
    EXPECT_TRUE(tip.movingPicture()->isVisible());
    const int stripTwips = tip.strip()->width() * 15;
    const int start = tip.pictureLeftTwips();
    tip.AnimateProgress();
    EXPECT_EQ(tip.pictureLeftTwips(), start + 100);
    int previous = tip.pictureLeftTwips();
    for (int steps = 0; steps < 1000; ++steps) {
        tip.AnimateProgress();
        if (tip.pictureLeftTwips() < previous)
            break;
        previous = tip.pictureLeftTwips();
    }
    EXPECT_GT(previous + 100, stripTwips) << "wraps only once past the strip's end";
    EXPECT_LE(previous, stripTwips);
    EXPECT_EQ(tip.pictureLeftTwips(), -tip.movingPicture()->width() * 15) << "enters again from the left";

    searching = false;
    tip.AnimateProgress();
    EXPECT_FALSE(tip.animating());
    EXPECT_FALSE(tip.movingPicture()->isVisible());
}
