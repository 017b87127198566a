// The log view's commands on 大乐透: 开奖核对 with its 追加 question and the
// draw's version of the prize rule, 号码缩水 over seven points in order and
// to the fewest tickets, and the export, each run for real and read back.
#include "LogCommandFixture.h"

#include "core/TicketPoints.h"
#include "history/Distribution.h"
#include "log/DrawCheck.h"
#include "ui/generate/FormOption.h"
#include "ui/logcmd/frmToFile.h"
#include "ui/logcmd/frmcompressOption.h"
#include "ui/print/GridPrintPreview.h"
#include "ui/print/ShowPrintPreview.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;
using ui::PromptButtons;
using ui::PromptIcon;
using ui::logcmd::LogCommands;

namespace {

class DltLogCommands : public LogCommandFixture {
protected:
    DltLogCommands() : LogCommandFixture(DltGame()) {}
    void SetUp() override
    {
        LogCommandFixture::SetUp();
        // As the program does once its window is up: the zone filter reads it.
        ASSERT_TRUE(history::RebuildDistribution(*store, session->settings().marks));
    }

    int periodOfLabel(int label) const
    {
        return Count(store->main(), QStringLiteral("SELECT 总期数 FROM 历史记录 WHERE 期数=?"), {label});
    }

    // A ticket sharing its first `fronts` fronts and first `backs` backs with
    // the draw, the rest numbers the draw lacks.
    static Combination hitting(const Combination& draw, int fronts, int backs)
    {
        const GameShape& s = DltShape;
        const auto pick = [&](int first, int count, int hits, int max) {
            std::vector<int> numbers(draw.begin() + first, draw.begin() + first + hits);
            for (int n = 1; static_cast<int>(numbers.size()) < count && n <= max; ++n)
                if (std::find(draw.begin() + first, draw.begin() + first + count, n) == draw.begin() + first + count)
                    numbers.push_back(n);
            std::sort(numbers.begin(), numbers.end());
            return numbers;
        };
        const std::vector<int> f = pick(1, s.frontCount, fronts, s.frontMax);
        const std::vector<int> b = pick(s.firstBack(), s.backCount, backs, s.backMax);
        Combination t{};
        for (int i = 0; i < s.frontCount; ++i)
            t[static_cast<std::size_t>(1 + i)] = static_cast<std::int16_t>(f[static_cast<std::size_t>(i)]);
        for (int i = 0; i < s.backCount; ++i)
            t[static_cast<std::size_t>(s.firstBack() + i)] = static_cast<std::int16_t>(b[static_cast<std::size_t>(i)]);
        return t;
    }

    // (前区中, 后区中) of the period's rows in written order; -1 for none.
    std::vector<std::pair<int, int>> hits(int period) const
    {
        QSqlQuery q(store->main());
        q.prepare(QStringLiteral("SELECT IFNULL(前区中,-1), IFNULL(后区中,-1) FROM 日志表 WHERE 总期数=? ORDER BY ID"));
        q.addBindValue(period);
        EXPECT_TRUE(q.exec());
        std::vector<std::pair<int, int>> out;
        while (q.next())
            out.emplace_back(q.value(0).toInt(), q.value(1).toInt());
        return out;
    }
};

// Under the version of 2019019–2026013 (nine levels, 追加 adds 80% on the two
// floating ones): a 二等奖 of the draw's stored table, the fixed 三等奖 10000,
// 四等奖 3000 and 九等奖 5, and a ticket that wins nothing. 取消 checks nothing;
// 否 and 是 check without and with 追加, as the log layer (and the command
// line's check) does, and the last answer becomes the default.
TEST_F(DltLogCommands, CheckAsksForZhuijiaAndPaysByTheDrawsVersion)
{
    const int label = 2020001;
    const int period = periodOfLabel(label);
    ASSERT_GT(period, 0);
    const Combination draw = drawNumbers(period);
    Sql(store->main(), QStringLiteral("DELETE FROM 奖级 WHERE 期数=?"), {label});
    Sql(store->main(),
        QStringLiteral("INSERT INTO 奖级 (期数,奖级,中奖注数,每注奖金) VALUES (?,1,0,NULL),(?,2,4,200000)"),
        {label, label});
    addCombinations(period, {hitting(draw, 5, 1), hitting(draw, 5, 0), hitting(draw, 4, 2), hitting(draw, 3, 0),
                             hitting(draw, 0, 0)});
    panel->ShowLogGrid(period, 0);
    settle();
    commands()->setBoxPeriod(period);
    std::vector<std::tuple<int, bool, PrizeSummary>> checked;
    QObject::connect(logCommands, &LogCommands::drawChecked,
                     [&](int p, bool zhuijia, const PrizeSummary& s) { checked.emplace_back(p, zhuijia, s); });

    prompts.answerNext(PromptAnswer::Cancel);
    logCommands->checkDraw();
    settle();
    ASSERT_EQ(prompts.asked.size(), 1u);
    const auto& question = prompts.asked[0];
    EXPECT_EQ(question.title, QStringLiteral("信息提示"));
    EXPECT_EQ(question.buttons, PromptButtons::YesNoCancel);
    EXPECT_EQ(question.icon, PromptIcon::Question);
    EXPECT_EQ(question.defaultAnswer, PromptAnswer::No);
    EXPECT_TRUE(question.text.contains(QStringLiteral("第%1期").arg(period)) &&
                question.text.contains(QStringLiteral("3 元")))
        << question.text.toStdString();
    EXPECT_TRUE(checked.empty());
    EXPECT_EQ(hits(period), (std::vector<std::pair<int, int>>(5, {-1, -1}))) << "取消 checks nothing";

    const struct {
        PromptAnswer answer;
        bool zhuijia;
        std::int64_t cost;
        std::int64_t winnings;
    } cases[] = {
        {PromptAnswer::No, false, 5 * 2, 200'000 + 10'000 + 3'000 + 5},
        {PromptAnswer::Yes, true, 5 * 3, 200'000 * 180 / 100 + 10'000 + 3'000 + 5},
        {PromptAnswer::No, false, 5 * 2, 200'000 + 10'000 + 3'000 + 5},
    };
    PromptAnswer lastAnswer = PromptAnswer::No;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zhuijia);
        prompts.asked.clear();
        checked.clear();
        prompts.answerNext(c.answer);
        logCommands->checkDraw();
        settle();
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_EQ(prompts.asked[0].defaultAnswer, lastAnswer) << "the last answer is the default";
        lastAnswer = c.answer;
        EXPECT_EQ(hits(period), (std::vector<std::pair<int, int>>{{5, 1}, {5, 0}, {4, 2}, {3, 0}, {0, 0}}));
        ASSERT_EQ(checked.size(), 1u);
        const auto& [p, zhuijia, summary] = checked[0];
        EXPECT_EQ(p, period);
        EXPECT_EQ(zhuijia, c.zhuijia);
        EXPECT_EQ(summary.tickets, 5);
        EXPECT_EQ(summary.cost, c.cost);
        EXPECT_EQ(summary.winnings, c.winnings);
        EXPECT_FALSE(summary.floatingLeftOut);
        EXPECT_TRUE((summary.winners == std::array<std::int64_t, 10>{0, 0, 1, 1, 1, 0, 0, 0, 0, 1}))
            << "二等奖, 三等奖, 四等奖 and 九等奖 once each";
        // As the log layer's check, which the command line prints, finds it.
        const log::DrawCheckRun again = log::CheckDraw(*store, period, {}, c.zhuijia);
        ASSERT_TRUE(again.ok);
        EXPECT_EQ(again.rule->levels, 9);
        EXPECT_EQ(again.summary.cost, summary.cost);
        EXPECT_EQ(again.summary.winnings, summary.winnings);
        EXPECT_TRUE(enabled(Panel::CheckDraw));
        EXPECT_FALSE(busyLeftOn());
    }
}

// Every ticket of 7 fronts by 4 backs (126), the filters off: 保六型 in order
// and to the fewest tickets, 保五型 in order, each keep rows such that every
// removed one shares at least that many of its seven numbers with a kept
// one; the fewest keeps fewer than the order. The options name the back
// filter and the points by the game.
TEST_F(DltLogCommands, ShrinkKeepsTheGuaranteeOverSevenPoints)
{
    std::vector<Combination> tickets;
    for (int mask = 0; mask < 1 << 7; ++mask) {
        if (__builtin_popcount(static_cast<unsigned>(mask)) != 5)
            continue;
        for (int b1 = 1; b1 <= 4; ++b1)
            for (int b2 = b1 + 1; b2 <= 4; ++b2) {
                Combination t{};
                int c = 1;
                for (int n = 1; n <= 7; ++n)
                    if (mask >> (n - 1) & 1)
                        t[static_cast<std::size_t>(c++)] = static_cast<std::int16_t>(n);
                t[6] = static_cast<std::int16_t>(b1);
                t[7] = static_cast<std::int16_t>(b2);
                tickets.push_back(t);
            }
    }
    ASSERT_EQ(tickets.size(), 126u);
    const int period = current;

    QString backCaption, backTip, sixTip;
    const struct {
        int option;
        int level;
        std::vector<int> ways;
    } levels[] = {{0, 6, {0, 1}}, {1, 5, {0}}};
    for (const auto& l : levels) {
        std::size_t keptInOrder = 0;
        for (const int way : l.ways) {
            SCOPED_TRACE(testing::Message() << "level " << l.level << " way " << way);
            Sql(store->main(), QStringLiteral("DELETE FROM 日志表"));
            addCombinations(period, tickets);
            commands()->setBoxPeriod(period);
            prompts.asked.clear();
            whenShown<ui::logcmd::frmcompressOption>([&, option = l.option, way](ui::logcmd::frmcompressOption* d) {
                backCaption = d->filterBox(FilterBlue)->text();
                backTip = d->filterBox(FilterBlue)->toolTip();
                sixTip = d->levelOption(0)->toolTip();
                for (int i = 0; i < TicketFilterCount; ++i)
                    d->filterBox(i)->setChecked(false);
                d->levelOption(option)->click();
                d->reductionOption(way)->click();
                d->confirmButton()->click();
            });
            logCommands->shrink();
            settle();
            ASSERT_EQ(dialogsSeen, 1);
            dialogsSeen = 0;

            // The marks as written, read back and checked point by point.
            std::vector<Combination> kept, removed;
            QSqlQuery q(store->main());
            q.prepare(QStringLiteral("SELECT 缩水标记,前区A,前区B,前区C,前区D,前区E,后区A,后区B FROM 日志表 "
                                     "WHERE 总期数=? ORDER BY ID"));
            q.addBindValue(period);
            ASSERT_TRUE(q.exec());
            while (q.next()) {
                Combination t{};
                for (int c = 1; c <= 7; ++c)
                    t[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(q.value(c).toInt());
                (q.value(0).toInt() == 1 ? kept : removed).push_back(t);
            }
            ASSERT_EQ(kept.size() + removed.size(), tickets.size()) << "every row marked";
            ASSERT_FALSE(removed.empty());
            const auto shared = [](const Combination& a, const Combination& b) {
                int points = 0;
                for (int i = 1; i <= 5; ++i)
                    for (int j = 1; j <= 5; ++j)
                        points += a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)];
                for (int i = 6; i <= 7; ++i)
                    for (int j = 6; j <= 7; ++j)
                        points += a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)];
                return points;
            };
            for (const Combination& r : removed)
                EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                                        [&](const Combination& k) { return shared(r, k) >= l.level; }));
            if (way == 0)
                keptInOrder = kept.size();
            else
                EXPECT_LT(kept.size(), keptInOrder);
            // The question after the run tells the verified guarantee.
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_TRUE(prompts.asked[0].text.contains(
                QStringLiteral("已核验，原有 126 注中任一注开出，保留的 %1 注中至少有一注中 %2 个号码")
                    .arg(kept.size())
                    .arg(l.level)))
                << prompts.asked[0].text.toStdString();
            EXPECT_FALSE(busyLeftOn());
        }
    }
    EXPECT_EQ(backCaption, QStringLiteral("后区走势过滤"));
    EXPECT_EQ(backTip, QStringLiteral("过滤掉没有被选取的后区号码（在走势图中设置）"));
    EXPECT_TRUE(sixTip.contains(QStringLiteral("至少 6 个（前区 5 个与后区 2 个，共 7 个号码）")))
        << sixTip.toStdString();
}

// The export writes each ticket as five fronts "+" two backs, offers a file
// named by the game, and its dialog's tips name the game's numbers.
TEST_F(DltLogCommands, ExportWritesTheGamesLinesAndNamesTheGame)
{
    const int period = current;
    Combination a{0, 1, 2, 3, 4, 5, 6, 7};
    Combination b{0, 8, 13, 21, 30, 35, 1, 12};
    addCombinations(period, {a, b});
    commands()->setBoxPeriod(period);
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("dlt.txt"));
    QString suggested;
    logCommands->setSavePathChooser([&](QWidget*, const QString& s) {
        suggested = s;
        return target;
    });
    QString numbersTip, plusTip;
    whenShown<ui::logcmd::frmToFile>([&](ui::logcmd::frmToFile* d) {
        numbersTip = d->switchBox(2)->toolTip();
        plusTip = d->switchBox(4)->toolTip();
        d->switchBox(0)->setChecked(true);
        d->saveButton()->click();
    });

    click(Panel::Export);

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("1       01 02 03 04 05+06 07\r\n2       08 13 21 30 35+01 12\r\n\r\n"));
    EXPECT_TRUE(QFileInfo(suggested).fileName().startsWith(QStringLiteral("大乐透第%1期号码_").arg(period)))
        << suggested.toStdString();
    EXPECT_EQ(numbersTip, QStringLiteral("每注的前区 5 个号码与后区 2 个号码，各两位数"));
    EXPECT_EQ(plusTip, QStringLiteral("后区号码前用“+”与前区号码相连"));
}

// Go's dialog offers the search of 大乐透's tickets.
TEST_F(DltLogCommands, GoDialogNamesTheGame)
{
    ui::FormOption form(window.get(), current, session->windowHold(), *game);
    EXPECT_EQ(form.searchOption()->text(), QStringLiteral("在大乐透全部号码组合中选取符合参数设置的所有组合"));
}

// The printed pages of a 大乐透 view are headed with 大乐透's title.
TEST_F(DltLogCommands, PrintedPagesAreHeadedWithTheGame)
{
    ui::print::GridPrintPreview* preview = ui::print::ShowPrintPreview(*panel, prompts, *game);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->renderer().decor().header, QStringLiteral("欢迎使用--澄穹 大乐透分析·日志     祝您中大奖！！"));
    preview->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::print::PrintTitleOf(ui::grid::GridPanel::HistoryView, SsqGame()),
              QStringLiteral("澄穹 双色球分析·历史数据"))
        << "双色球's pages keep their title";
}

} // namespace
