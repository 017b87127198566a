// Renders the grid panel with each view to PNG files for looking at:
// grid_screens OUTPUT_DIR. Uses the shipped history in a scratch folder.
#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Returns Ok to every prompt, so nothing waits for an answer.
class SilentPrompt : public cq::ui::PromptService {
public:
    cq::ui::PromptAnswer ask(QWidget*, const QString&, const QString&, cq::ui::PromptButtons,
                             cq::ui::PromptIcon, std::optional<cq::ui::PromptAnswer>) override
    {
        return cq::ui::PromptAnswer::Ok;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Pictures go to the first argument's folder, or to the current folder when none is given.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");

    QTemporaryDir dir;
    cq::store::Store store(dir.path() + QStringLiteral("/data"));
    if (!store.open())
        return 1;
    SilentPrompt prompts;
    cq::ui::Session session(store, prompts);
    session.editSettings([&](cq::FilterSettings& f) { cq::analysis::LoadSettings(store.main(), f); });
    // Number 7 is set to MarkMust and number 20 to MarkExclude before the distribution is rebuilt,
    // so the rebuild uses these marks.
    session.editSettings([&](cq::FilterSettings& f) { f.marks.number[7].option = cq::MarkMust; });
    session.editSettings([&](cq::FilterSettings& f) { f.marks.number[20].option = cq::MarkExclude; });
    cq::history::RebuildDistribution(store, session.settings().marks);
    // When CurrentDrawAfterWrite returns no value, period 1 is used. The same value is bound as
    // the period of the inserted tickets.
    const int current = cq::history::CurrentDrawAfterWrite(store.main()).value_or(1);
    session.setCurrentPeriod(current);
    // A few tickets of the current draw, two of them scored.
    cq::store::Exec(store.main(), QStringLiteral(
        "INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,红球中,蓝球中,缩水标记) "
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<40) "
        "SELECT x, x, ?, x%5+1, x%5+7, x%7+13, x%3+20, x%4+26, 33, x%16+1, "
        "CASE WHEN x<3 THEN 4 ELSE NULL END, CASE WHEN x<3 THEN 1 ELSE NULL END, 0 FROM n"),
        {current});

    // The panel takes all stretch (factor 1) beside a list fixed at 110 pixels.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* panel = new cq::ui::grid::GridPanel(session, &window);
    auto* list = new cq::ui::grid::GridViewList(&window);
    list->setFixedWidth(110);
    layout->addWidget(panel, 1);
    layout->addWidget(list);
    panel->setViewList(list);
    window.resize(680, 420);
    window.show();

    // Selects the view, runs the optional `before` step, processes events so the change is
    // painted, then grabs the whole window to grid-NAME.png and prints whether the save worked.
    const auto shoot = [&](int entry, const QString& name, const std::function<void()>& before = {}) {
        list->selectView(entry);
        if (before)
            before();
        QApplication::processEvents();
        const bool ok = window.grab().save(out + QStringLiteral("/grid-%1.png").arg(name));
        std::printf("%s %s\n", qPrintable(name), ok ? "saved" : "FAILED");
    };
    shoot(cq::ui::grid::GridViewList::History, QStringLiteral("history"));
    shoot(cq::ui::grid::GridViewList::Distribution, QStringLiteral("distribution"), [&] {
        QTableView* grid = panel->grid();
        // Puts the current cell in column 3 of the last row.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 1, 3));
    });
    shoot(cq::ui::grid::GridViewList::Distribution, QStringLiteral("distribution-marks"), [&] {
        QTableView* grid = panel->grid();
        // Same as the distribution picture but on the second-to-last row, column 3.
        grid->setCurrentIndex(grid->model()->index(grid->model()->rowCount() - 2, 3));
    });
    // The log view shows the 40 tickets inserted above for the current period.
    shoot(cq::ui::grid::GridViewList::Log, QStringLiteral("log"));
    return 0;
}
