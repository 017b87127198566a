// Times the drawing of each trend chart over the full shipped history (query,
// layout and one paint of the viewport), median of several runs, and with
// --shots DIR writes a picture of each chart as the user sees it.
//
//   chart_bench [--shots DIR]
#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "store/NumberMarksTable.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace cq;
using namespace cq::ui::chart;

namespace {
// Nine runs is an odd count, so the middle element after sorting is a true median: the fifth
// fastest of nine.
constexpr int Runs = 9;

// Answers every question silently; the bench asks none.
class SilentPrompt : public ui::PromptService {
public:
    // Ignores the title, text, buttons, icon and default, and always returns Ok.
    ui::PromptAnswer ask(QWidget*, const QString&, const QString&, ui::PromptButtons, ui::PromptIcon,
                         std::optional<ui::PromptAnswer>) override
    {
        return ui::PromptAnswer::Ok;
    }
};

// Runs `work` Runs times, timing each call with a nanosecond timer converted to milliseconds, then
// prints the median, minimum and maximum and returns the median.
double measure(const char* name, const std::function<void()>& work)
{
    std::vector<double> ms;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    // After sorting, front() is the fastest run, back() the slowest, and index size/2 the median
    // (index 4 of 9).
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %7.1f ms  (min %.1f, max %.1f, %d runs)\n", name, ms[ms.size() / 2], ms.front(),
                ms.back(), Runs);
    return ms[ms.size() / 2];
}

// Any failed setup step ends the process with status 1, so no timing runs against a store that did
// not open.
void require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        std::exit(1);
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the bench needs no display. It
    // must be set before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString shots;
    // The bound i + 1 < argc means a trailing --shots with no folder is ignored. If --shots is
    // given twice, the last one wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--shots"))
            shots = QString::fromLocal8Bit(argv[i + 1]);
    }

    // The store is opened in a fresh temporary folder, which is removed when `dir` goes out of
    // scope at the end of main.
    QTemporaryDir dir;
    require(dir.isValid(), "temporary folder");
    store::Store store(dir.path());
    require(store.open(), "open the store");
    SilentPrompt prompts;
    ui::Session session(store, prompts);
    // Settings are read from the store's main database into the session before the distribution is
    // rebuilt, because the rebuild uses their marks.
    session.editSettings([&](FilterSettings& f) { cq::analysis::LoadSettings(store.main(), f); });
    session.replaceSettings(session.settings(), true);
    history::RebuildDistribution(store, session.settings().marks);
    // The current period is set one past the largest 总期数 in 历史记录, so every stored draw lies before
    // it. For example, a maximum of 3000 gives period 3001.
    const int last = store::Scalar(store.main(), QStringLiteral("SELECT MAX(总期数) FROM 历史记录")).toInt();
    session.setCurrentPeriod(last + 1);

    // A few marks on every chart so the pictures show connectors.
    for (int k = 1; k <= ParamKindCount; ++k) {
        // Clears every slot of this kind first, so only the three chosen below stay selected.
        for (int s = 1; s <= SlotCount; ++s)
            session.editSettings([&](FilterSettings& f) { f.params.kind[k].slot[s].selected = false; });
        const int count = KindSlotCount(k);
        // The picks are count/3+1, count/2+1 and count/2+2, capped at count by std::min. For count
        // 10 this gives slots 4, 6 and 7; for count 3 it gives 2, 2 and 3, where the duplicate
        // simply selects the same slot twice.
        for (int s : {count / 3 + 1, count / 2 + 1, count / 2 + 2})
            session.editSettings([&](FilterSettings& f) { f.params.kind[k].slot[std::min(s, count)].selected = true; });
    }
    // In zone 1, only slots 2 and 3 end up selected.
    for (int s = 1; s <= SlotCount; ++s)
        session.editSettings([&](FilterSettings& f) { f.zones.zone[1].slot[s].selected = s == 2 || s == 3; });

    // The host lays out the list, the zone combo and the chart area at fixed positions, and sizes
    // itself from the area's own size plus 8-pixel margins.
    QWidget host;
    host.setStyleSheet(QStringLiteral("background: rgb(24,32,56);"));
    auto* list = new ChartList(&host);
    auto* zones = new ZoneList(&host);
    auto* area = new ChartArea(session, *list, *zones, &host);
    list->setStyleSheet(QStringLiteral("QListWidget { background: rgb(235,240,250); color: black; }"));
    zones->setStyleSheet(QStringLiteral("QComboBox { background: white; color: black; }"));
    list->setGeometry(8, 8, 110, 150);
    zones->setGeometry(8, 166, 110, 24);
    area->move(126, 8);
    host.resize(126 + area->width() + 8, 8 + area->height() + 8);
    // The zone list is filled before show(), so setCurrentIndex(0) and chooseZone() later have an
    // entry to pick.
    zones->FillZoneList(session.settings().zones);
    host.show();
    // Lets the first layout and paint happen before any timing starts.
    QApplication::processEvents();

    std::printf("%d draws\n", last);
    // Indexed by k - 1, so ParamKindCount must be at most eight; kinds 1 to 8 map to these names
    // in order.
    const QStringList names{QStringLiteral("sum"), QStringLiteral("span"), QStringLiteral("odd"),
                            QStringLiteral("diagonal"), QStringLiteral("repeat"), QStringLiteral("temperature-1"),
                            QStringLiteral("temperature-2"), QStringLiteral("blue")};
    for (int k = 1; k <= ParamKindCount; ++k) {
        list->selectKind(k);
        // Each timed run redraws the chart and grabs the area, so the paint is counted along with
        // the query and the layout.
        measure(qPrintable(QStringLiteral("chart %1").arg(names[k - 1])), [&] {
            area->ShowParameterChart();
            area->grab();
        });
        if (!shots.isEmpty()) {
            // The reference line is switched on for the sum picture only and switched off again
            // straight after, so the later charts are drawn without it.
            if (k == KindSum)
                area->toggleReferenceLine(); // one picture with the reference line
            // Processes pending events so the grab sees the repainted widgets.
            QApplication::processEvents();
            host.grab().save(shots + QStringLiteral("/chart-%1.png").arg(names[k - 1]));
            if (k == KindSum)
                area->toggleReferenceLine();
        }
    }

    // The first zone in the list is chosen, and its text names the zone for ShowZoneChart.
    zones->setCurrentIndex(0);
    area->chooseZone();
    measure("chart zone A", [&] {
        area->ShowZoneChart(true, zones->currentText());
        area->grab();
    });
    measure("zone slots, every zone", [&] { session.prepareForPeriod(session.currentPeriod()); });
    measure("rendered viewport image", [&] { area->renderViewport(); });
    if (!shots.isEmpty()) {
        QApplication::processEvents();
        host.grab().save(shots + QStringLiteral("/chart-zone-a.png"));
        // Scrolled to the oldest draws, and the renderer's own picture at 2×.
        area->startScroll(0);
        while (area->scrolling())
            area->scrollStep();
        QApplication::processEvents();
        host.grab().save(shots + QStringLiteral("/chart-zone-a-oldest.png"));
        list->selectKind(KindBlue);
        // The blue chart is rendered by renderViewport itself at scale 2.0 / TwipsPerPixel and
        // saved, rather than grabbed from the screen.
        area->renderViewport(2.0 / TwipsPerPixel).save(shots + QStringLiteral("/chart-blue-rendered-2x.png"));
    }
    return 0;
}
