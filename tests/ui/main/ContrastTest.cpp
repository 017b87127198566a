// Every label and every tooltip of the program's windows can be read: its
// text stands out from what lies behind it by a contrast of at least 4.5:1
// (relative luminance as the web's accessibility guidelines define it),
// measured on the pixels the window really shows.
#include "RunningProgram.h"

#include "ui/backtest/BacktestWindow.h"
#include "ui/chart/ChartList.h"
#include "ui/generate/FormOption.h"
#include "ui/generate/frmTip_ro.h"
#include "ui/grid/GridViewList.h"
#include "ui/logcmd/frmToFile.h"
#include "ui/logcmd/frmcompressOption.h"
#include "ui/shell/ToolTipLook.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmInitapp.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>

using namespace cq;
using namespace cq::test;

namespace {

constexpr double Needed = 4.5;

double Luminance(const QColor& c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QRgb MostFrequent(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The text of a ground-filled picture (a tooltip) against that ground: its
// commonest colour. The frame's edge is left out.
double ContrastOnOwnGround(const QImage& image, int edge)
{
    const QRect inner = image.rect().adjusted(edge, edge, -edge, -edge);
    const QColor ground = QColor::fromRgb(MostFrequent(image, inner));
    double best = 1;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            best = std::max(best, Contrast(image.pixelColor(x, y), ground));
    return best;
}

// A label as its window shows it, against the window drawn without it: where
// the label changes pixels, its text against what lies behind. A label that
// paints a ground of its own is measured against that ground.
double LabelContrast(QWidget* window, QLabel* label)
{
    const QRect area = QRect(label->mapTo(window, QPoint(0, 0)), label->size()) & window->rect();
    const QImage with = window->grab(area).toImage();
    label->hide();
    const QImage without = window->grab(area).toImage();
    label->show();
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            changed += with.pixel(x, y) != without.pixel(x, y);
    if (changed == 0)
        return 0;
    if (changed > with.width() * with.height() * 6 / 10)
        return ContrastOnOwnGround(with, 0);
    double best = 1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            best = std::max(best, Contrast(with.pixelColor(x, y), without.pixelColor(x, y)));
    return best;
}

QWidget* ShownToolTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("qtooltip_label") && w->isVisible())
            return w;
    return nullptr;
}

// Measures every shown label with text, and the tooltip of every widget
// that has one, of the window.
// Returns how many labels were measured.
int ExpectReadable(QWidget* window, const char* state)
{
    SCOPED_TRACE(state);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    int labels = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // The bottom title's shadow is a shadow, not a text of its own.
        if (!label->isVisibleTo(window) || label->text().trimmed().isEmpty() ||
            label->objectName() == QStringLiteral("LabelShadow"))
            continue;
        const double contrast = LabelContrast(window, label);
        if (contrast == 0)
            continue; // covered by another widget
        ++labels;
        EXPECT_GE(contrast, Needed) << "label " << label->objectName().toStdString() << " \""
                                    << label->text().left(30).toStdString() << "\"";
    }
    std::vector<QWidget*> withTips;
    if (!window->toolTip().isEmpty())
        withTips.push_back(window);
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!w->toolTip().isEmpty() && w->isVisibleTo(window))
            withTips.push_back(w);
    for (QWidget* w : withTips) {
        QToolTip::showText(w->mapToGlobal(w->rect().center()), w->toolTip(), w);
        QWidget* tip = ShownToolTip();
        EXPECT_TRUE(tip) << w->objectName().toStdString();
        if (!tip)
            continue;
        EXPECT_GE(ContrastOnOwnGround(tip->grab().toImage(), 2), Needed)
            << "tooltip of " << w->objectName().toStdString() << " \"" << w->toolTip().left(30).toStdString() << "\"";
        QToolTip::hideText();
        QCoreApplication::processEvents();
    }
    return labels;
}

TEST(Contrast, TheToolTipPaletteIsReadable)
{
    const QPalette p = ui::ToolTipPalette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_GE(Contrast(p.color(group, QPalette::ToolTipText), p.color(group, QPalette::ToolTipBase)), Needed);
        EXPECT_GE(Contrast(p.color(group, QPalette::WindowText), p.color(group, QPalette::Window)), Needed);
    }
}

TEST(Contrast, EveryLabelAndToolTipOfTheMainWindowCanBeRead)
{
    for (const Game* game : {&SsqGame(), &DltGame()}) {
        SCOPED_TRACE(game->key.data());
        RunningProgram r(*game);
        ui::frmMain& w = r.window();
        const struct {
            const char* state;
            std::function<void()> enter;
        } states[] = {
            {"history and number panel", [&] { w.viewList()->selectView(ui::grid::GridViewList::History); }},
            {"chart and distribution",
             [&] {
                 w.chartList()->selectKind(2);
                 w.viewList()->selectView(ui::grid::GridViewList::Distribution);
             }},
            // 大乐透's two backs: a legend names the curves.
            {"back chart", [&] { w.chartList()->selectKind(KindBlue); }},
            {"log",
             [&] {
                 w.viewList()->selectView(ui::grid::GridViewList::Log);
                 r.waitIdle(); // its rows are read on a worker
             }},
        };
        for (const auto& s : states) {
            s.enter();
            EXPECT_GT(ExpectReadable(&w, s.state), 0) << s.state;
        }
    }
}

TEST(Contrast, EveryLabelAndToolTipOfTheDialogsCanBeRead)
{
    RunningProgram r;
    ui::frmMain& w = r.window();
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        bool labelled = true; // the splash paints its texts itself
    } windows[] = {
        {"about box", [&]() -> QWidget* { return new ui::frmAbout(&w, r.session().windowHold(), [](const QUrl&) {}); }},
        {"export", [&]() -> QWidget* { return new ui::logcmd::frmToFile(r.prompts, QStringLiteral("3300"), &w); }},
        {"shrink options",
         [&]() -> QWidget* { return new ui::logcmd::frmcompressOption(&w, r.session().windowHold()); }},
        {"generation mode", [&]() -> QWidget* { return new ui::FormOption(&w, 3300, r.session().windowHold()); }},
        {"search progress", [&]() -> QWidget* { return new ui::frmTip_ro(&w, {}); }},
        {"busy notice",
         [&]() -> QWidget* {
             return new ui::frmTipBusy(&w, nullptr, {[] { return false; }, [] { return true; }},
                                       r.session().windowHold());
         }},
        {"splash", []() -> QWidget* { return new ui::frmInitapp(); }, false},
        {"backtest", [&]() -> QWidget* { return new ui::backtest::BacktestWindow(r.session(), &w); }},
    };
    for (const auto& win : windows) {
        std::unique_ptr<QWidget> window(win.make());
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // A window whose labels all went unmeasured (hidden, covered, not
        // drawn) would pass unseen.
        EXPECT_EQ(ExpectReadable(window.get(), win.name) > 0, win.labelled) << win.name << ": labels measured";
        window->hide();
    }
}

} // namespace
