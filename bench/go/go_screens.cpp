// Pictures of the selection panel with bankers and unlikely colours, the
// mode dialog, and the progress window during a search, taken from the real
// program.   usage: go_screens OUTDIR   (under xvfb-run)
#include "GoDriver.h"

#include "ui/generate/FormOption.h"
#include "ui/generate/GoCommand.h"
#include "ui/generate/frmTip_ro.h"
#include "ui/select/NumberBox.h"
#include "ui/select/SelectionPanel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <cstdio>


int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: go_screens OUTDIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    cq::bench::RunningProgram program;
    if (!program.start())
        return 1;
    cq::ui::frmMain& w = program.main();
    cq::ui::SelectionPanel& panel = *w.selectionPanel();
    cq::bench::Settle(300);

    // Twelve reds (two of them bankers, some rated unlikely) and four blues.
    for (int n : {2, 5, 7, 9, 11, 14, 17, 20, 23, 26, 29, 32})
        panel.redBox(n)->click();
    for (int n : {5, 17}) {
        panel.redBox(n)->click(); // untick: the banker question, answered Yes
    }
    for (int n : {3, 8, 11, 16})
        panel.blueBox(n)->click();
    cq::bench::Settle(300);
    cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("/select-panel.png"));

    cq::ui::GoCommand& go = *w.goCommand();
    bool searchAnswered = false;
    QObject::connect(&go, &cq::ui::GoCommand::formOptionShown, [&](cq::ui::FormOption* form) {
        cq::bench::Settle(300);
        if (!searchAnswered) {
            cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("/form-option.png"));
            searchAnswered = true;
        }
        form->searchOption()->click();
        form->accept();
    });
    program.session().editSettings([](cq::FilterSettings& f) { cq::bench::AllowEverything(f); });
    // One blue only: the search runs long enough for the picture.
    for (int i = 1; i <= cq::SlotCount; ++i)
        program.session().editSettings([&](cq::FilterSettings& f) { f.params.kind[cq::KindBlue].slot[i].selected = i == 1; });
    bool shot = false;
    QObject::connect(&go, &cq::ui::GoCommand::searchProgress, [&](std::int32_t written) {
        if (!shot && written > 0) {
            shot = true;
            cq::bench::Settle(150);
            cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("/go-progress.png"));
            QTest::mouseClick(go.progressWindow()->stopLabel(), Qt::LeftButton);
        }
    });
    go.Go();
    // The dialog, the search and the log view's reading come one after the other.
    for (int i = 0; i < 3000 && (go.running() || program.session().running() || !shot); ++i)
        cq::bench::Settle(20);
    cq::bench::Settle(300);
    cq::tools::SaveScreenAround(w.frameGeometry(), out + QStringLiteral("/go-log.png"));
    return 0;
}
