// Timing of the grid's view switch (history → distribution → history) and of
// scrolling the distribution view, over the full shipped history, offscreen.
// Prints the median of the runs. Not run by ctest.
#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridViewList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Returns Ok to every prompt, so nothing waits for an answer while running offscreen.
class SilentPrompt : public cq::ui::PromptService {
public:
    cq::ui::PromptAnswer ask(QWidget*, const QString&, const QString&, cq::ui::PromptButtons,
                             cq::ui::PromptIcon, std::optional<cq::ui::PromptAnswer>) override
    {
        return cq::ui::PromptAnswer::Ok;
    }
};

// Takes the vector by value, so sorting leaves the caller's copy unchanged. An empty vector gives
// 0. An even count takes the upper middle element: size 4 gives index 2.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Keeps any platform the caller set and otherwise uses offscreen. It must run before
    // QApplication is constructed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The run count comes from the first argument, with a minimum of 1 and a default of 15.
    // Non-numeric text parses as 0 and so becomes 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QTemporaryDir dir;
    cq::store::Store store(dir.path() + QStringLiteral("/data"));
    if (!store.open()) {
        std::fprintf(stderr, "store: %s\n", qPrintable(store.errorString()));
        return 1;
    }
    SilentPrompt prompts;
    cq::ui::Session session(store, prompts);
    session.editSettings([&](cq::FilterSettings& f) { cq::analysis::LoadSettings(store.main(), f); });
    cq::history::RebuildDistribution(store, session.settings().marks);
    // When CurrentDrawAfterWrite returns no value, period 1 is used.
    session.setCurrentPeriod(cq::history::CurrentDrawAfterWrite(store.main()).value_or(1));

    cq::ui::grid::GridPanel panel(session);
    cq::ui::grid::GridViewList list;
    // The view list is attached before show(), so selectView below switches the panel's view.
    panel.setViewList(&list);
    panel.resize(620, 420);
    panel.show();
    list.selectView(cq::ui::grid::GridViewList::History);
    QApplication::processEvents();

    // One switch: each view loaded, laid out and painted once.
    const auto showAndPaint = [&](int entry) {
        list.selectView(entry);
        panel.grid()->viewport()->repaint();
    };
    std::vector<double> switches, toDistribution, toHistory;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        showAndPaint(cq::ui::grid::GridViewList::Distribution);
        // Split time: `a` covers only the switch to distribution, and total - a gives the switch
        // back to history.
        const double a = t.nsecsElapsed() / 1e6;
        showAndPaint(cq::ui::grid::GridViewList::History);
        const double total = t.nsecsElapsed() / 1e6;
        toDistribution.push_back(a);
        toHistory.push_back(total - a);
        switches.push_back(total);
    }

    // Scrolling: one page of the distribution view per step, painted.
    showAndPaint(cq::ui::grid::GridViewList::Distribution);
    QScrollBar* bar = panel.grid()->verticalScrollBar();
    std::vector<double> pages;
    // Steps one page at a time from top to bottom. std::max(1, …) keeps the loop moving if
    // pageStep is 0. setValue is outside the timer, so only the repaint is measured.
    for (int value = bar->minimum(); value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
        bar->setValue(value);
        QElapsedTimer t;
        t.start();
        panel.grid()->viewport()->repaint();
        pages.push_back(t.nsecsElapsed() / 1e6);
    }

    // Read while the distribution view is still shown, before switching back to history.
    const int distributionRows = panel.grid()->model()->rowCount();
    showAndPaint(cq::ui::grid::GridViewList::History);
    const int historyRows = panel.grid()->model()->rowCount() - 1; // the empty entry row
    std::printf("rows: history %d, distribution %d; runs %d\n", historyRows, distributionRows, runs);
    std::printf("history -> distribution -> history: median %.1f ms (to distribution %.1f ms, back %.1f ms)\n",
                median(switches), median(toDistribution), median(toHistory));
    std::printf("distribution view, one page scrolled and painted: median %.2f ms over %zu pages\n", median(pages),
                pages.size());
    return 0;
}
