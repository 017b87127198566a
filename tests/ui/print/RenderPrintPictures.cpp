// Pictures of the print preview and of printed pages for the documentation:
// the preview window over each view of the grid, the page-choice dialog, and
// the first page of the PDF files it saves (through pdftoppm).
// usage: render_print_pictures OUTDIR   (run under xvfb-run)
#include "PrintFixture.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"
#include "ui/print/GridPrintPreview.h"
#include "ui/print/PageChoice.h"
#include "ui/print/ShowPrintPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace cq;
namespace grid = cq::ui::grid;
namespace print = cq::ui::print;

namespace {
// Runs the event loop for ms milliseconds, so layout, painting and queued calls are done before a
// picture is taken.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Grabs the widget as shown; the format follows the path's suffix, and the path goes to stdout as
// a record of what was made.
void save(QWidget& widget, const QString& path)
{
    widget.grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// The first page of a PDF as a PNG picture.
void pdfPage(const QString& pdf, const QString& png)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Without pdftoppm the picture is skipped with a note on stderr, and the run goes on.
    if (tool.isEmpty()) {
        std::fprintf(stderr, "pdftoppm not found: %s not made\n", qPrintable(png));
        return;
    }
    // The .png is chopped off because -singlefile makes pdftoppm add the suffix to the stem
    // itself.
    QString stem = png;
    stem.chop(4);
    // Renders only page 1, at 110 dots to the inch.
    QProcess::execute(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("110"), QStringLiteral("-f"),
                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                             pdf, stem});
    std::printf("%s\n", qPrintable(png));
}
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Exits with code 2 when no output folder is given.
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_print_pictures OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // mkpath also makes missing parent folders.
    QDir().mkpath(out);

    test::ScratchStore scratch;
    store::Store& store = scratch.open();
    test::ScriptedPrompt prompts;
    ui::Session session(store, prompts);
    session.editSettings([&](FilterSettings& f) { cq::analysis::LoadSettings(store.main(), f); });
    // The distribution is rebuilt and the current period read from the store, 1 when it has none,
    // before 120 scored tickets fill the log.
    history::RebuildDistribution(store, session.settings().marks);
    session.setCurrentPeriod(history::CurrentDrawAfterWrite(store.main()).value_or(1));
    test::AddScoredTickets(store.main(), session.currentPeriod(), 120);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* panel = new grid::GridPanel(session, &window);
    auto* list = new grid::GridViewList(&window);
    layout->addWidget(panel, 1);
    layout->addWidget(list);
    // The panel follows the list, so selectView below switches the grid.
    panel->setViewList(list);
    window.resize(760, 420);
    window.show();
    settle(200);

    const struct {
        int entry;
        const char* name;
    } views[] = {{grid::GridViewList::History, "history"},
                 {grid::GridViewList::Distribution, "distribution"},
                 {grid::GridViewList::Log, "log"}};
    for (const auto& v : views) {
        list->selectView(v.entry);
        settle(100);
        print::GridPrintPreview* preview = print::ShowPrintPreview(*panel, prompts);
        preview->showNormal();
        preview->resize(1180, 900);
        settle(300);
        // Fitted to the window only after the window has its final size.
        preview->previewWidget()->fitInView();
        settle(200);
        save(*preview, out + QStringLiteral("/print-preview-%1.png").arg(QLatin1String(v.name)));
        // The history view gets one more picture, zoomed to 150% and turned to page 2.
        if (v.entry == grid::GridViewList::History) {
            preview->zoomBox()->lineEdit()->setText(QStringLiteral("150%"));
            // The zoom box only reads its text when editingFinished is emitted.
            Q_EMIT preview->zoomBox()->lineEdit()->editingFinished();
            preview->pageBox()->setValue(2);
            settle(200);
            save(*preview, out + QStringLiteral("/print-preview-history-zoom.png"));
        }
        const QString pdf = QDir(out).filePath(QStringLiteral("print-%1.pdf").arg(QLatin1String(v.name)));
        preview->saveAsPdf(pdf);
        // Waits up to 60 seconds for the save's print run to end before pdftoppm reads the file.
        QTest::qWaitFor([&] { return !preview->isPrinting(); }, 60'000);
        pdfPage(pdf, out + QStringLiteral("/print-pdf-%1-page1.png").arg(QLatin1String(v.name)));
        // Only the PNG pictures stay in the output folder.
        QFile::remove(pdf);
        preview->close();
        settle(100);
    }

    // A page-choice dialog with a sample page list typed in, pictured on its own.
    print::PageChoiceDialog dialog(78, &window);
    dialog.pageBox()->setText(QStringLiteral("2,5-7"));
    dialog.show();
    settle(200);
    save(dialog, out + QStringLiteral("/print-page-choice.png"));
    return 0;
}
