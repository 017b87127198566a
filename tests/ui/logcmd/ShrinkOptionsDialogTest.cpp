// The shrink options dialog: its boxes and options, how it sits over the main
// window, and that every opening starts afresh.
#include "LogCommandFixture.h"

#include "ui/logcmd/frmcompressOption.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace cq;
using namespace cq::test;
using ui::logcmd::frmcompressOption;

namespace {

// Adds nothing to LogCommandFixture; the tests below use its window, session, panel and current
// period as they come.
class ShrinkOptionsDialog : public LogCommandFixture {};

TEST_F(ShrinkOptionsDialog, ShowsTheTenFiltersInTwoColumnsAndTheFourTypes)
{
    // Pairs each filter box's caption with its tooltip; an entry's index in boxes is the index
    // passed to filterBox.
    struct Box {
        const char* caption;
        const char* tip;
    };
    const Box boxes[] = {
        {"历史记录过滤", "过滤掉与历史记录中完全相同的号码组合"},
        {"码和过滤", "过滤掉不符合设定要求的号码和值（在走势图中设置）"},
        {"码距过滤", "过滤掉不符合设定要求的号码跨度值（在走势图中设置）"},
        {"奇偶个数过滤", "过滤掉不符合设定要求的奇偶比（在走势图中设置）"},
        {"数字斜线过滤", "过滤掉不符合设定要求的号码数字斜线（在走势图中设置）"},
        {"直落号码过滤", "过滤掉不符合设定要求的号码直落个数值（在走势图中设置）"},
        {"温度参数I过滤", "过滤掉不符合设定要求的温参I值的号码（在走势图中设置）"},
        {"温度参数II过滤", "过滤掉不符合设定要求的温参II值的号码（在走势图中设置）"},
        {"蓝码走势过滤", "过滤掉没有被选取的蓝球号码（在走势图中设置）"},
        {"区间分布过滤", "只保留符合区间分布设置的号码（在走势图中设置）"},
    };
    // Built over the main window with the session's window hold; the centring test below shows
    // that the main window stays disabled while the dialog is up.
    frmcompressOption dialog(window.get(), session->windowHold());
    dialog.show();
    for (int i = 0; i < 10; ++i) {
        QCheckBox* box = dialog.filterBox(i);
        EXPECT_EQ(box->text(), QString::fromUtf8(boxes[i].caption)) << i;
        EXPECT_EQ(box->toolTip(), QString::fromUtf8(boxes[i].tip)) << i;
        // Every one of the ten filters starts ticked, which matches the all-true CompressFilters
        // checked at the end.
        EXPECT_TRUE(box->isChecked()) << i;
        // Row by row: even indexes on the left, the odd one beside it.
        if (i % 2 == 1) {
            // Odd boxes share their left neighbour's row, so box 3 sits at box 2's height and
            // further right.
            EXPECT_GT(box->x(), dialog.filterBox(i - 1)->x()) << i;
            EXPECT_EQ(box->y(), dialog.filterBox(i - 1)->y()) << i;
        } else if (i > 0) {
            // Even boxes start a new row, so box 4 is compared with box 2, the box starting the
            // row above, and must sit lower.
            EXPECT_GT(box->y(), dialog.filterBox(i - 2)->y()) << i;
        }
    }
    const char* types[] = {"保六型", "保五型", "保四型", "不缩水"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dialog.levelOption(i)->text(), QString::fromUtf8(types[i]));
        // Only option 0 (保六型) starts chosen; the four options are stacked top to bottom.
        EXPECT_EQ(dialog.levelOption(i)->isChecked(), i == 0);
        if (i > 0) {
            EXPECT_GT(dialog.levelOption(i)->y(), dialog.levelOption(i - 1)->y());
        }
    }
    // Cancel stands to the left of confirm.
    EXPECT_LT(dialog.cancelButton()->x(), dialog.confirmButton()->x());
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("TitleBand"))->text(), QStringLiteral("澄穹-缩水选项"));
    // The way of reducing, below the frames: 按顺序 first and chosen.
    EXPECT_EQ(dialog.reductionOption(0)->text(), QStringLiteral("按顺序"));
    EXPECT_EQ(dialog.reductionOption(1)->text(), QStringLiteral("最少注数"));
    EXPECT_TRUE(dialog.reductionOption(0)->isChecked());
    EXPECT_EQ(dialog.reduction(), ReductionKind::InOrder);
    // The reduction row lies between the last filter row and the buttons.
    EXPECT_GT(dialog.reductionOption(0)->y(), dialog.filterBox(9)->y());
    EXPECT_LT(dialog.reductionOption(0)->y(), dialog.confirmButton()->y());
    // Fixed size; with it, the centring test below expects x = 100 + 400 − 161 = 339 and y = 80 +
    // 220 − 127 = 173.
    EXPECT_EQ(dialog.size(), QSize(322, 254));
    EXPECT_TRUE((dialog.filters() == CompressFilters{true, true, true, true, true, true, true, true, true, true}));
    // 保六型 gives level 6.
    EXPECT_EQ(dialog.level(), 6);
}

TEST_F(ShrinkOptionsDialog, BoxesAndOptionsGiveTheSwitchesAndTheLevel)
{
    const struct {
        int option;
        int level;
    } cases[] = {{0, 6}, {1, 5}, {2, 4}, {3, 0}};
    for (const auto& c : cases) {
        // A fresh dialog for each case, so clicks from the case before cannot carry over.
        frmcompressOption dialog(window.get(), session->windowHold());
        dialog.show();
        dialog.levelOption(c.option)->click();
        dialog.filterBox(3)->click();
        // Clicking a ticked box unticks it, so filters 3 and 9 turn off and the other eight stay
        // on.
        dialog.filterBox(9)->click();
        EXPECT_EQ(dialog.level(), c.level) << c.option;
        CompressFilters expected{};
        expected.fill(true);
        expected[3] = expected[9] = false;
        EXPECT_TRUE(dialog.filters() == expected) << c.option;
        // A second click ticks box 3 again: each click toggles the box.
        dialog.filterBox(3)->click();
        EXPECT_TRUE(dialog.filters()[3]);
        // The two reduction options exclude each other, and reduction() follows whichever is
        // clicked last.
        dialog.reductionOption(1)->click();
        EXPECT_EQ(dialog.reduction(), ReductionKind::Least);
        dialog.reductionOption(0)->click();
        EXPECT_EQ(dialog.reduction(), ReductionKind::InOrder);
    }
}

TEST_F(ShrinkOptionsDialog, SitsOnTopCentredOverTheDisabledMainWindow)
{
    window->setGeometry(100, 80, 800, 440);
    frmcompressOption dialog(window.get(), session->windowHold());
    dialog.show();
    // Showing the dialog disables the main window, and cancelling enables it again.
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.mask().isEmpty()) << "the rounded outline";
    const QRect m = window->geometry();
    EXPECT_EQ(dialog.x(), m.left() + m.width() / 2 - dialog.width() / 2);
    // Centred by integer halves of both sizes, each rounded down.
    EXPECT_EQ(dialog.y(), m.top() + m.height() / 2 - dialog.height() / 2);
    dialog.cancelButton()->click();
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ShrinkOptionsDialog, EveryOpeningStartsWithAllFiltersAndTheSixType)
{
    // One ticket in the current period's log, shown in the grid and settled, before Shrink is
    // clicked.
    addTickets(current, {{{1, 2, 3, 4, 5, 6}, 7}});
    panel->ShowLogGrid(current, 0);
    settle();
    std::vector<std::pair<bool, bool>> seen; // (all ticked, 保六型) at each opening
    for (int opening = 0; opening < 2; ++opening) {
        // Runs each time a shrink dialog appears: it records what the dialog starts with, then
        // unticks filter 0, picks 保四型 and cancels, so any state kept between openings would show
        // on the second opening.
        whenShown<frmcompressOption>([&seen](frmcompressOption* d) {
            bool allTicked = true;
            for (int i = 0; i < 10; ++i)
                allTicked = allTicked && d->filterBox(i)->isChecked();
            seen.emplace_back(allTicked, d->levelOption(0)->isChecked());
            d->filterBox(0)->click();
            d->levelOption(2)->click();
            d->cancelButton()->click();
        });
        click(Panel::Shrink);
    }
    ASSERT_EQ(seen.size(), 2u);
    // Only the second opening is checked; the first opening is the default covered by the first
    // test.
    EXPECT_EQ(seen[1], std::make_pair(true, true));
}

} // namespace
