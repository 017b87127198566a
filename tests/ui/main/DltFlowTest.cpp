// A player's whole 大乐透 evening on the real program: back to the last draw,
// fronts and backs ticked with bankers, Go, 号码缩水, 开奖核对 with 追加 and the
// export, each read back against what the test works out on its own.
#include "RunningProgram.h"

#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/grid/LogModel.h"
#include "ui/logcmd/LogCommands.h"
#include "ui/logcmd/frmToFile.h"
#include "ui/logcmd/frmcompressOption.h"
#include "ui/select/NumberBox.h"
#include "ui/select/NumberColours.h"
#include "ui/select/SelectionPanel.h"
#include "ui/shell/PictureButtonStrip.h"

#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>

using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;
using Strip = ui::PictureButtonStrip;
using LogPanel = ui::grid::LogCommandPanel;

namespace {

// Five fronts and two backs, sorted within each zone.
using DltTicket = std::array<int, 7>;

// The 7 fronts ticked (04 and 08 as bankers) and the 3 backs: every ticket
// holds both bankers, three more fronts and two of the backs.
const std::vector<int> Fronts = {1, 4, 6, 8, 10, 14, 20};
const std::vector<int> Bankers = {4, 8};
const std::vector<int> Backs = {4, 5, 9};

// Builds every ticket the ticks allow, without asking the program. The bankers are left out of the
// free pool, so free = {1, 6, 10, 14, 20}, and each ticket takes three of those five and two of
// the three backs: C(5,3) × C(3,2) = 10 × 3 = 30 tickets.
std::set<DltTicket> ExpectedTickets()
{
    std::vector<int> free;
    for (int n : Fronts)
        if (std::find(Bankers.begin(), Bankers.end(), n) == Bankers.end())
            free.push_back(n);
    std::set<DltTicket> out;
    for (std::size_t a = 0; a < free.size(); ++a)
        for (std::size_t b = a + 1; b < free.size(); ++b)
            for (std::size_t c = b + 1; c < free.size(); ++c)
                for (std::size_t x = 0; x < Backs.size(); ++x)
                    for (std::size_t y = x + 1; y < Backs.size(); ++y) {
                        std::array<int, 5> f{Bankers[0], Bankers[1], free[a], free[b], free[c]};
                        // Sorting is needed because the bankers fall between the free numbers. For
                        // example {4, 8, 1, 6, 10} becomes {1, 4, 6, 8, 10}; unsorted, it would
                        // never equal a row read back. The backs are already ascending and y > x,
                        // so they need no sort.
                        std::sort(f.begin(), f.end());
                        out.insert({f[0], f[1], f[2], f[3], f[4], Backs[x], Backs[y]});
                    }
    return out;
}

// Scores each zone on its own: the ticket's fronts against the draw's first five, its backs
// against the last two. A front 04 therefore never matches a back 04. For example, ticket
// {1,4,6,8,10,4,5} against draw {4,6,8,10,14,4,5} gives (4, 2).
std::pair<int, int> Hits(const DltTicket& t, const DltTicket& draw)
{
    int fronts = 0, backs = 0;
    for (int i = 0; i < 5; ++i)
        fronts += std::count(draw.begin(), draw.begin() + 5, t[static_cast<std::size_t>(i)]);
    for (int i = 5; i < 7; ++i)
        backs += std::count(draw.begin() + 5, draw.end(), t[static_cast<std::size_t>(i)]);
    return {fronts, backs};
}

// The levels of the rule in force since 2026014 (seven levels), as the guide
// lists them; 0 for no prize.
int LevelSince2026014(std::pair<int, int> hits)
{
    // Worked cases: (5,2) gives 1, (4,2) gives 3, (2,2) gives 6. With fewer than two fronts only
    // two backs win: (0,2) and (1,2) give 7, while (1,1) gives 0.
    const auto [f, b] = hits;
    if (f == 5)
        return b == 2 ? 1 : b == 1 ? 2 : 3;
    if (f == 4)
        return b == 2 ? 3 : b == 1 ? 4 : 5;
    if (f == 3)
        return b == 2 ? 5 : b == 1 ? 6 : 7;
    if (f == 2)
        return b == 2 ? 6 : b == 1 ? 7 : 0;
    return b == 2 ? 7 : 0;
}

// Indexed by the level that LevelSince2026014 returns, so index 0 is the no-prize text.
const QString LevelNames[] = {QStringLiteral("未中奖"), QStringLiteral("一等奖"), QStringLiteral("二等奖"),
                              QStringLiteral("三等奖"), QStringLiteral("四等奖"), QStringLiteral("五等奖"),
                              QStringLiteral("六等奖"), QStringLiteral("七等奖")};

// Points two tickets share: fronts with fronts, backs with backs.
int Shared(const DltTicket& a, const DltTicket& b)
{
    // Adds up Hits-style matches for both zones, out of 7 at most. The 保六型 check below needs at
    // least 6 shared points.
    int points = 0;
    for (int i = 0; i < 5; ++i)
        points += std::count(b.begin(), b.begin() + 5, a[static_cast<std::size_t>(i)]);
    for (int i = 5; i < 7; ++i)
        points += std::count(b.begin() + 5, b.end(), a[static_cast<std::size_t>(i)]);
    return points;
}

QString TwoDigits(int n)
{
    // Pads to two digits, so 4 becomes "04", the form used in the banker question and the export.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Acts on the first visible dialog of type T from inside its own event loop.
template <class T>
void WhenShown(QObject* owner, std::function<void(T*)> act, int* seen)
{
    // The timer polls every 5 ms while the command's dialog runs its loop. It stops and schedules
    // its own deletion before acting, so it cannot fire again while act spins further events. It
    // bumps *seen so the test can prove the dialog really appeared. If no such dialog ever shows,
    // it keeps polling until owner is destroyed.
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                ++*seen;
                act(dialog);
                return;
            }
        }
    });
    timer->start();
}

struct Flow : RunningProgram {
    Flow() : RunningProgram(DltGame()) {}

    QSqlDatabase db() { return startup->store()->main(); }
    // The period's tickets in written order, with 序号 and hits (-1 unchecked).
    struct Row {
        int serial;
        DltTicket numbers;
        int frontHits;
        int backHits;
    };
    std::vector<Row> rows(int period)
    {
        // IFNULL turns a row whose hits were never checked into -1, and ORDER BY ID keeps the
        // order the rows were written in. The initializer below fills serial, then the two hit
        // counts, and leaves numbers to the loop.
        QSqlQuery q(db());
        q.prepare(QStringLiteral("SELECT 序号,前区A,前区B,前区C,前区D,前区E,后区A,后区B,IFNULL(前区中,-1),"
                                 "IFNULL(后区中,-1) FROM 日志表 WHERE 总期数=? ORDER BY ID"));
        q.addBindValue(period);
        EXPECT_TRUE(q.exec());
        std::vector<Row> out;
        while (q.next()) {
            Row r{q.value(0).toInt(), {}, q.value(8).toInt(), q.value(9).toInt()};
            for (int i = 0; i < 7; ++i)
                r.numbers[static_cast<std::size_t>(i)] = q.value(1 + i).toInt();
            out.push_back(r);
        }
        return out;
    }
    void pressLogCommand(int button)
    {
        // waitIdle lets the command's background work finish, so later reads of the table see its
        // writes.
        QTest::mouseClick(window().gridPanel()->logPanel()->button(button), Qt::LeftButton);
        waitIdle();
    }
};

} // namespace

TEST(DltFlow, TickGoShrinkCheckAndExportReadBack)
{
    Flow r;
    ui::frmMain& w = r.window();
    // The session opens one period past the last draw, at the next undrawn one.
    const int lastDrawn = 2913;
    ASSERT_EQ(r.session().currentPeriod(), lastDrawn + 1);
    auto* commands = w.gridPanel()->findChild<ui::logcmd::LogCommands*>();
    ASSERT_NE(commands, nullptr);
    int dialogs = 0;

    // The period button steps back to the last complete draw.
    QTest::mouseClick(w.buttons()->button(Strip::Back), Qt::LeftButton);
    // The step back may complete later, so the test polls for it and then waits for workers before
    // reading anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.session().currentPeriod() == lastDrawn; }, 5000));
    r.waitIdle();
    // Every front of this draw is among Fronts and both backs are among Backs, so one of the 30
    // tickets matches it 5+2.
    const DltTicket draw = {4, 6, 8, 10, 14, 4, 5}; // 2026095 of the shipped history
    // Confirms that the history holds exactly this completed draw for lastDrawn, since every hit
    // and level below rests on it.
    ASSERT_EQ(Count(r.db(),
                    QStringLiteral("SELECT COUNT(*) FROM 历史记录 WHERE 总期数=? AND 期数=2026095 AND 已完成='Y' AND "
                                   "前区A=4 AND 前区B=6 AND 前区C=8 AND 前区D=10 AND 前区E=14 AND 后区A=4 AND 后区B=5"),
                    {lastDrawn}),
              1);

    // Ticks, each question answered 是: the unlikely numbers are asked about
    // (and a banker's re-tick asks again), the bankers by a second click.
    ui::SelectionPanel& panel = *w.selectionPanel();
    // An empty panel first, so the 30 combinations counted later come only from these ticks.
    ASSERT_EQ(panel.ComboCount(), 0);
    r.prompts.asked.clear();
    std::vector<QString> expectedQuestions;
    // The question text names the period stepped back to, not the session's opening period.
    const auto unlikelyQuestion = [&](ui::select::NumberBox* box, const char* kind) {
        return QStringLiteral("根据概率统计,%1号码: %2 在第 %3 期出现的几率极低！确实要选取这个号码吗？")
            .arg(QString::fromUtf8(kind), box->text())
            .arg(lastDrawn);
    };
    // Each answer is queued before the click that raises its question, in the order the questions
    // come: the unlikely question on the first tick, the banker question on the second click, and
    // the unlikely question again when a banker is unlikely.
    for (const int n : Fronts) {
        ui::select::NumberBox* box = panel.redBox(n);
        const bool unlikely = box->colour() == ui::select::UnlikelyRed;
        const bool banker = std::find(Bankers.begin(), Bankers.end(), n) != Bankers.end();
        if (unlikely) {
            r.prompts.answerNext(PromptAnswer::Yes);
            expectedQuestions.push_back(unlikelyQuestion(box, "前区"));
        }
        box->click();
        ASSERT_TRUE(box->isChecked()) << n;
        if (banker) {
            r.prompts.answerNext(PromptAnswer::Yes);
            expectedQuestions.push_back(QStringLiteral("号码: %1 是否要设定为胆码?").arg(TwoDigits(n)));
            if (unlikely) {
                r.prompts.answerNext(PromptAnswer::Yes);
                expectedQuestions.push_back(unlikelyQuestion(box, "前区"));
            }
            box->click();
            ASSERT_TRUE(box->isChecked() && box->isBanker()) << n;
        }
    }
    for (const int n : Backs) {
        ui::select::NumberBox* box = panel.blueBox(n);
        if (box->colour() == ui::select::UnlikelyBlue) {
            r.prompts.answerNext(PromptAnswer::Yes);
            expectedQuestions.push_back(unlikelyQuestion(box, "后区"));
        }
        box->click();
        ASSERT_TRUE(box->isChecked()) << n;
    }
    std::vector<QString> questions;
    for (const auto& a : r.prompts.asked)
        questions.push_back(a.text);
    EXPECT_EQ(questions, expectedQuestions);
    // This matches the 10 × 3 worked out in ExpectedTickets.
    const std::set<DltTicket> expected = ExpectedTickets();
    ASSERT_EQ(expected.size(), 30u);
    EXPECT_EQ(panel.BankerCount(), 2);
    EXPECT_EQ(panel.ComboCount(), 30);

    // Go in the selected-numbers mode, for the period stepped back to.
    QString offeredPeriod;
    // A single-shot connection, so only this Go's mode form is handled. The period it offers is
    // recorded, then the form is accepted.
    QObject::connect(
        w.goCommand(), &ui::GoCommand::formOptionShown, &w,
        [&](ui::FormOption* form) {
            offeredPeriod = form->periodBox()->text();
            form->accept();
        },
        Qt::SingleShotConnection);
    r.prompts.asked.clear();
    QTest::mouseClick(w.buttons()->button(Strip::Go), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.goCommand()->running(); }, 60'000));
    r.waitIdle();
    EXPECT_EQ(offeredPeriod, QString::number(lastDrawn));
    // The ticks already answered every question, so Go itself must ask none.
    EXPECT_TRUE(r.prompts.asked.empty());
    std::set<DltTicket> written;
    for (const auto& row : r.rows(lastDrawn))
        written.insert(row.numbers);
    // Counted apart from the set, since the set would hide a ticket written twice.
    EXPECT_EQ(r.rows(lastDrawn).size(), 30u) << "each combination once";
    ASSERT_EQ(written, expected);
    ASSERT_EQ(w.gridPanel()->currentView(), ui::grid::GridPanel::LogView);

    // 号码缩水 保六型 in order with the filters off; 是 deletes what it removed.
    WhenShown<ui::logcmd::frmcompressOption>(
        &w,
        [](ui::logcmd::frmcompressOption* d) {
            // With every ticket filter off, only the cover rule decides which rows are kept.
            for (int i = 0; i < TicketFilterCount; ++i)
                d->filterBox(i)->setChecked(false);
            d->levelOption(0)->click();
            d->reductionOption(0)->click();
            d->confirmButton()->click();
        },
        &dialogs);
    // A single 是, for the completion notice that offers to delete the removed rows.
    r.prompts.answerNext(PromptAnswer::Yes);
    r.pressLogCommand(LogPanel::Shrink);
    ASSERT_EQ(dialogs, 1);
    ASSERT_EQ(r.prompts.asked.size(), 1u);
    EXPECT_TRUE(r.prompts.asked[0].text.startsWith(QStringLiteral("已完成缩水(保 6 型)!")))
        << r.prompts.asked[0].text.toStdString();
    const std::vector<Flow::Row> kept = r.rows(lastDrawn);
    std::vector<DltTicket> keptTickets;
    for (const auto& row : kept)
        keptTickets.push_back(row.numbers);
    ASSERT_FALSE(keptTickets.empty());
    EXPECT_LT(keptTickets.size(), expected.size());
    EXPECT_TRUE(r.prompts.asked[0].text.contains(
        QStringLiteral("已核验，原有 30 注中任一注开出，保留的 %1 注中至少有一注中 6 个号码").arg(keptTickets.size())))
        << r.prompts.asked[0].text.toStdString();
    // The survivors are numbered 1, 2, 3 … with no gaps, and each one is one of the original 30.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i].serial, static_cast<int>(i) + 1) << "the survivors are numbered again";
        EXPECT_TRUE(expected.count(kept[i].numbers));
    }
    // The cover property the notice claims: each original ticket has a kept ticket sharing at
    // least 6 of its 7 points.
    for (const DltTicket& t : expected)
        EXPECT_TRUE(std::any_of(keptTickets.begin(), keptTickets.end(), [&](const DltTicket& k) {
            return Shared(t, k) >= 6;
        })) << "a ticket of the 30 with no kept one sharing six numbers";

    // 开奖核对 with 追加: every row scored against the draw, levels by the rule in force.
    std::optional<std::tuple<int, bool, PrizeSummary>> checked;
    // The optional stays empty unless drawChecked fires, which the assertion below relies on.
    QObject::connect(commands, &ui::logcmd::LogCommands::drawChecked, &w,
                     [&](int p, bool zhuijia, const PrizeSummary& s) { checked.emplace(p, zhuijia, s); });
    r.prompts.asked.clear();
    // This 是 answers the 追加 question, which comes first.
    r.prompts.answerNext(PromptAnswer::Yes);
    r.pressLogCommand(LogPanel::CheckDraw);
    ASSERT_FALSE(r.prompts.asked.empty());
    EXPECT_TRUE(r.prompts.asked[0].text.startsWith(QStringLiteral("第%1期的号码是追加投注的吗？").arg(lastDrawn)));
    ASSERT_TRUE(checked.has_value()) << "the check reported nothing";
    const auto& [checkedPeriod, zhuijia, summary] = *checked;
    EXPECT_EQ(checkedPeriod, lastDrawn);
    EXPECT_TRUE(zhuijia);

    // Slot 0 collects the rows that won nothing, and it is cleared afterwards so only prize levels
    // are compared with the summary. The stored hits must equal the independent count for every
    // row.
    std::array<std::int64_t, 10> winners{};
    std::map<DltTicket, int> levelOf;
    for (const auto& row : r.rows(lastDrawn)) {
        const auto hits = Hits(row.numbers, draw);
        EXPECT_EQ(std::pair(row.frontHits, row.backHits), hits);
        levelOf[row.numbers] = LevelSince2026014(hits);
        ++winners[static_cast<std::size_t>(levelOf[row.numbers])];
    }
    winners[0] = 0;
    const auto tickets = static_cast<std::int64_t>(keptTickets.size());
    EXPECT_EQ(summary.tickets, tickets);
    // 3 元 a ticket with 追加, for example 12 kept tickets give 36.
    EXPECT_EQ(summary.cost, tickets * 3) << "3 元 a ticket with 追加";
    EXPECT_EQ(summary.winners, winners);

    // The grid: the period's rows with their level, hits and amount.
    const QAbstractItemModel* model = w.gridPanel()->grid()->model();
    using Col = ui::grid::LogModel;
    std::set<DltTicket> shown;
    // The model's last row is left out of the per-ticket checks. Every other row must be one of
    // the kept tickets, which levelOf checks.
    for (int row = 0; row + 1 < model->rowCount(); ++row) {
        DltTicket t{};
        for (int c = 0; c < 7; ++c)
            t[static_cast<std::size_t>(c)] = model->index(row, Col::ColRedA + c).data().toInt();
        shown.insert(t);
        SCOPED_TRACE(testing::Message() << "row " << row);
        ASSERT_TRUE(levelOf.count(t));
        const auto hits = Hits(t, draw);
        EXPECT_EQ(model->index(row, Col::ColRedHits).data().toInt(), hits.first);
        EXPECT_EQ(model->index(row, Col::ColBlueHit).data().toInt(), hits.second);
        EXPECT_EQ(model->index(row, Col::ColLevel).data().toString(), LevelNames[levelOf[t]]);
        EXPECT_EQ(model->index(row, Col::ColZhuijia).data().toString(), QStringLiteral("是"));
        const QString yuan = model->index(row, Col::ColYuan).data().toString();
        const auto level = static_cast<std::size_t>(levelOf[t]);
        if (levelOf[t] == 0)
            continue;
        // When the store knows a level's total amount, the per-ticket amount times that level's
        // winners must equal the total. Otherwise the cell reads 浮动.
        if (summary.levelYuan[level])
            EXPECT_EQ(yuan.toLongLong() * winners[level], *summary.levelYuan[level]);
        else
            EXPECT_EQ(yuan, QStringLiteral("浮动")) << "an amount the store does not know";
    }
    EXPECT_EQ(shown.size(), keptTickets.size());

    // The summary under the grid names the levels reached.
    QStringList reached;
    // Only the levels reached, in ascending order, joined with a full-width comma.
    for (int level = 1; level <= 7; ++level)
        if (winners[static_cast<std::size_t>(level)] > 0)
            reached << QStringLiteral("%1 %2 注").arg(LevelNames[level]).arg(winners[static_cast<std::size_t>(level)]);
    const QString summaryText = w.gridPanel()->prizeSummary()->text();
    EXPECT_TRUE(summaryText.startsWith(
        QStringLiteral("第 %1 期中奖：%2\n").arg(lastDrawn).arg(reached.join(QStringLiteral("，")))))
        << summaryText.toStdString();
    EXPECT_TRUE(summaryText.contains(QStringLiteral("共 %1 注，投入 %2 元").arg(tickets).arg(tickets * 3)))
        << summaryText.toStdString() << " — each row at the price it was checked with";

    // The export of the period: serial numbers, fronts "+" backs, in 序号 order.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("flow.txt"));
    // The chooser returns a path in a temporary directory instead of asking the user, and the
    // directory is removed when the test ends.
    commands->setSavePathChooser([&](QWidget*, const QString&) { return target; });
    WhenShown<ui::logcmd::frmToFile>(
        &w,
        [](ui::logcmd::frmToFile* d) {
            // The first switch is ticked, then saved. The dialog count reaching 2 proves that this
            // dialog was the one acted on.
            d->switchBox(0)->setChecked(true);
            d->saveButton()->click();
        },
        &dialogs);
    r.pressLogCommand(LogPanel::Export);
    ASSERT_EQ(dialogs, 2);
    QByteArray lines;
    for (const auto& row : kept) {
        // The serial is left-justified to 8 characters, then the numbers follow with spaces,
        // except a "+" before the first back. For example, serial 1 with {1,4,6,8,10,4,5} gives "1
        // 01 04 06 08 10+04 05". Each line ends in CRLF, and the file ends with one extra CRLF.
        QString line = QString::number(row.serial).leftJustified(8, QLatin1Char(' '));
        for (int i = 0; i < 7; ++i)
            line += (i == 0   ? QString()
                     : i == 5 ? QStringLiteral("+")
                              : QStringLiteral(" ")) +
                    TwoDigits(row.numbers[static_cast<std::size_t>(i)]);
        lines += line.toUtf8() + "\r\n";
    }
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), lines + "\r\n");
    // After the check and the export, the window must not be left holding input.
    EXPECT_FALSE(w.inputHeld());
}
