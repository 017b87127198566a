// Times a search that ends at the 50000 limit, from the release of the Go
// button to the final message, on the real program with the progress window
// up, and counts how often that window repainted meanwhile.
// usage: go_bench [RUNS]   (under xvfb-run, or QT_QPA_PLATFORM=offscreen)
#include "GoDriver.h"

#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/generate/frmTip_ro.h"
#include "ui/shell/PictureButtonStrip.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Counts the paints of a window and its children.
class PaintCounter : public QObject {
public:
    int paints = 0;
    void watch(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* child : w->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    cq::bench::RunningProgram program;
    if (!program.start()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    cq::ui::frmMain& w = program.main();
    program.session().editSettings([](cq::FilterSettings& f) { cq::bench::AllowEverything(f); });
    cq::ui::GoCommand& go = *w.goCommand();
    QObject::connect(&go, &cq::ui::GoCommand::formOptionShown, [](cq::ui::FormOption* form) {
        form->searchOption()->click();
        form->accept();
    });
    PaintCounter counter;
    counter.watch(go.progressWindow());

    QElapsedTimer clock;
    qint64 finalAt = -1;
    QString finalText;
    program.prompts.observer = [&](const QString& text) {
        if (text.startsWith(QStringLiteral("符合条件的号码共有"))) {
            finalAt = clock.elapsed();
            finalText = text;
        }
    };

    std::vector<qint64> times;
    for (int run = 0; run < runs; ++run) {
        counter.paints = 0;
        finalAt = -1;
        clock.start();
        QTest::mouseClick(w.buttons()->button(cq::ui::PictureButtonStrip::Go), Qt::LeftButton);
        if (finalAt < 0) {
            std::fprintf(stderr, "no final message\n");
            return 1;
        }
        times.push_back(finalAt);
        std::printf("run %d: %lld ms from releasing Go to \"%s\"; progress window painted %d times\n", run + 1,
                    static_cast<long long>(finalAt), qPrintable(finalText), counter.paints);
        cq::bench::Settle(50);
    }
    std::sort(times.begin(), times.end());
    std::printf("median %lld ms over %d runs (target under 2000 ms)\n", static_cast<long long>(times[times.size() / 2]),
                runs);
    return 0;
}
