/*
 * Builds the test world for the log commands and drives it. SetUp opens a scratch store for the
 * game and makes a session with filter settings loaded from that store and its current period set.
 * It then builds a window with a hidden chart area, the grid panel in the log view and the log
 * commands, and records busy notices, the notice window and opened files into vectors. The helpers
 * write tickets straight into 日志表, read confirmed draws from 历史记录, and drive the grid by clicks
 * and keystrokes. click and SetUp end in settle, so assertions run only after the session's run
 * has finished.
 */
#include "LogCommandFixture.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"
#include "log/TicketColumns.h"
#include "store/Schema.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace cq::test {

void LogCommandFixture::SetUp()
{
    store = &scratch.open(*game);
    session = std::make_unique<ui::Session>(*store, prompts);
    session->editSettings([&](FilterSettings& f) { cq::analysis::LoadSettings(store->main(), f, *game); });
    // When CurrentDrawAfterWrite gives no value, the session starts at period 1.
    session->setCurrentPeriod(history::CurrentDrawAfterWrite(store->main()).value_or(1));
    current = session->currentPeriod();
    // The LED callback given to LogCommands reads ledPeriod on every call, so a test can change it
    // after SetUp and the commands see the new value.
    ledPeriod = current;
    watchers = std::make_unique<QObject>();

    window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    auto* chartList = new ui::chart::ChartList(window.get());
    auto* zoneList = new ui::chart::ZoneList(window.get());
    chartList->hide();
    zoneList->hide();
    charts = new ui::chart::ChartArea(*session, *chartList, *zoneList, window.get());
    charts->hide();
    panel = new ui::grid::GridPanel(*session, window.get());
    viewList = new ui::grid::GridViewList(window.get());
    layout->addWidget(panel, 1);
    layout->addWidget(viewList);
    panel->setViewList(viewList);
    // The panel's notice and the session's runChanged both push onto busy, so busyLeftOn reflects
    // whichever of them came last.
    panel->setBusyNotice([this](bool on) { busy.push_back(on); });
    // The busy notice follows the session's runs, as the main window has it.
    QObject::connect(session.get(), &ui::Session::runChanged, window.get(),
                     [this](ui::Session::Run run) { busy.push_back(ui::Session::ShowsBusyNotice(run)); });
    // It takes no input while something holds it.
    QObject::connect(&session->windowHold(), &ui::WindowHold::heldChanged, window.get(),
                     [this](bool held) { window->setEnabled(!held); });
    logCommands = new ui::logcmd::LogCommands(*session, *panel, *charts, [this] { return ledPeriod; },
                                              [this](bool shown) { busyWindow.push_back(shown); });
    logCommands->setFileOpener([this](const QUrl& url) { opened.push_back(url); });
    window->resize(800, 440);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Selecting the log view can start a run, so settle waits for it before any test begins.
    viewList->selectView(ui::grid::GridViewList::Log);
    settle();
}

void LogCommandFixture::TearDown()
{
    // watchers owns the whenShown timers, so they are destroyed first and no pending timer fires
    // while the window is being torn down. The session goes last because the panel and the chart
    // area were built on a reference to it.
    watchers.reset();
    window.reset();
    session.reset();
}

void LogCommandFixture::addTickets(int period, const std::vector<Ticket>& tickets)
{
    // serial restarts on each call, so every batch is numbered 1..n whatever rows the period
    // already holds.
    int serial = 0;
    for (const Ticket& t : tickets) {
        // The ID is one past the table's largest, or 1 on an empty table through IFNULL, so ORDER
        // BY ID gives the order of writing.
        Sql(store->main(), QStringLiteral(
            "INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) "
            "VALUES ((SELECT IFNULL(MAX(ID),0)+1 FROM 日志表),?,?,?,?,?,?,?,?,?)"),
            {++serial, period, t.reds[0], t.reds[1], t.reds[2], t.reds[3], t.reds[4], t.reds[5], t.blue});
    }
}

Ticket LogCommandFixture::drawOf(int period) const
{
    QSqlQuery q(store->main());
    q.prepare(QStringLiteral("SELECT 红球A,红球B,红球C,红球D,红球E,红球F,蓝球 FROM 历史记录 "
                             "WHERE 总期数=? AND 已完成='Y'"));
    q.addBindValue(period);
    Ticket t{};
    // Only a draw marked 已完成='Y' counts. When there is none, a non-fatal failure is recorded and a
    // zeroed ticket is returned so the test can go on.
    if (q.exec() && q.next()) {
        for (int i = 0; i < 6; ++i)
            t.reds[static_cast<std::size_t>(i)] = q.value(i).toInt();
        t.blue = q.value(6).toInt();
    } else {
        ADD_FAILURE() << "no confirmed draw " << period;
    }
    return t;
}

void LogCommandFixture::addCombinations(int period, const std::vector<Combination>& tickets)
{
    // The placeholder count follows the game's columns: with 7 columns, %2 becomes ",?" seven
    // times, which makes 9 values together with 序号 and 总期数.
    const QStringList columns = store::NumberColumns(*game);
    const QString sql =
        QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,%1) VALUES ((SELECT IFNULL(MAX(ID),0)+1 FROM 日志表),?,?%2)")
            .arg(columns.join(QLatin1Char(',')), QStringLiteral(",?").repeated(columns.size()));
    int serial = 0;
    for (const Combination& t : tickets) {
        QVariantList values{++serial, period};
        // A Combination is read from index 1 up to columns(); index 0 is never written.
        for (int c = 1; c <= game->shape.columns(); ++c)
            values << t[static_cast<std::size_t>(c)];
        Sql(store->main(), sql, values);
    }
}

Combination LogCommandFixture::drawNumbers(int period) const
{
    QSqlQuery q(store->main());
    q.prepare(
        QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数=? AND 已完成='Y'").arg(log::NumberColumnList(*game)));
    q.addBindValue(period);
    if (q.exec() && q.next())
        return log::ReadTicket(q, 0, *game);
    ADD_FAILURE() << "no confirmed draw " << period;
    return {};
}

void LogCommandFixture::click(int button)
{
    QTest::mouseClick(commands()->button(button), Qt::LeftButton);
    settle();
}

void LogCommandFixture::settle()
{
    // The wait is capped at 60 s. On timeout the failure is only an EXPECT, so the test keeps
    // running.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !session->running(); }, 60'000)) << "the run never ended";
}

std::set<int> LogCommandFixture::shownPeriods() const
{
    std::set<int> periods;
    // Column 1 holds the period. shownRows leaves out the trailing entry row.
    for (int r = 0; r < shownRows(); ++r)
        periods.insert(cellText(r, 1).toInt());
    return periods;
}

int LogCommandFixture::rows(const QString& where) const
{
    // where is pasted into the SQL as it stands.
    return Count(store->main(), QStringLiteral("SELECT COUNT(*) FROM 日志表 WHERE ") + where);
}

bool LogCommandFixture::typeInto(int row, int column, const QString& keys)
{
    const QModelIndex cell = grid()->model()->index(row, column);
    grid()->setFocus();
    grid()->setCurrentIndex(cell);
    // The first key opens the cell's editor. When no editor appears, nothing more is typed and the
    // call reports true.
    QTest::keyClicks(grid(), keys.left(1));
    QWidget* editor = grid()->indexWidget(cell);
    if (!editor)
        return true;
    QTest::keyClicks(editor, keys.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The item view commits on Enter through the event queue.
    QCoreApplication::processEvents();
    // The editor is gone only after the Enter commit has been processed.
    return grid()->indexWidget(cell) == nullptr;
}

} // namespace cq::test
