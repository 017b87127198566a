#include "PrintFixture.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>

namespace cq::test {

void PrintFixture::SetUp()
{
    store = &scratch.open();
    session = std::make_unique<ui::Session>(*store, prompts);
    analysis::LoadSettings(store->main(), session->settings);
    history::RebuildDistribution(*store, session->settings.marks);
    session->setCurrentPeriod(history::CurrentDrawAfterWrite(store->main()).value_or(1));

    window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(window.get());
    panel = new ui::grid::GridPanel(*session, window.get());
    list = new ui::grid::GridViewList(window.get());
    layout->addWidget(panel, 1);
    layout->addWidget(list);
    panel->setViewList(list);
    window->resize(760, 420);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(files.isValid());
}

void PrintFixture::TearDown()
{
    window.reset();
    session.reset();
}

void AddScoredTickets(const QSqlDatabase& db, int period, int count)
{
    Sql(db, QStringLiteral(
        "INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,红球中,蓝球中,缩水标记) "
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<?) "
        "SELECT (SELECT IFNULL(MAX(ID),0) FROM 日志表)+x, x, ?, 1,2,3,4,5,6,7, (x*5)%7, x%2, 0 FROM n"),
        {count, period});
}

} // namespace cq::test
