#include "LogCommands.h"

#include "frmToFile.h"

#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/grid/LogModel.h"
#include "ui/shell/DesktopOpen.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <stdexcept>

namespace cq::ui::logcmd {

using grid::LogCommandPanel;

namespace {
const QString DrawCheckTitle = QStringLiteral("出错啦!");
const QString NoTicketsToExport = QStringLiteral("表格中没有该期的号码！");

// Enables a button again when the command ends, however it ends.
class ReenableOnExit {
public:
    explicit ReenableOnExit(QPushButton* button) : button_(button) {}
    ~ReenableOnExit() { button_->setEnabled(true); }
    ReenableOnExit(const ReenableOnExit&) = delete;
    ReenableOnExit& operator=(const ReenableOnExit&) = delete;

private:
    QPushButton* button_;
};
} // namespace

LogCommands::LogCommands(Session& session, grid::GridPanel& panel, chart::ChartArea& charts,
                         std::function<int()> ledPeriod, std::function<void(bool)> busyNoticeWindow)
    : QObject(&panel),
      session_(session),
      panel_(panel),
      charts_(charts),
      ledPeriod_(std::move(ledPeriod)),
      busyNoticeWindow_(std::move(busyNoticeWindow)),
      openFile_([this](const QUrl& url) {
          OpenOnDesktop(session_.prompts(), panel_.window(), url, QStringLiteral("导出的文件"));
      })
{
    panel_.setLogCommand(LogCommandPanel::Shrink, [this] { shrink(); });
    panel_.setLogCommand(LogCommandPanel::CancelShrink, [this] { cancelShrink(); });
    panel_.setLogCommand(LogCommandPanel::CheckDraw, [this] { checkDraw(); });
    panel_.setLogCommand(LogCommandPanel::Export, [this] { exportLog(); });
}

void LogCommands::setButton(int index, bool enabled)
{
    panel_.logPanel()->button(index)->setEnabled(enabled);
}

void LogCommands::busy(bool on)
{
    panel_.busyNotice(on);
}

int LogCommands::gridPeriod()
{
    QTableView* view = panel_.grid();
    const QAbstractItemModel* model = view->model();
    if (!model || model->rowCount() == 0)
        return 0;
    const auto periodAt = [&](int row) {
        return row < 0 ? 0 : model->index(row, grid::LogModel::ColPeriod).data().toInt();
    };
    if (const int period = periodAt(view->currentIndex().row()); period != 0)
        return period;
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : grid::LogModel::ColSerial;
    view->setCurrentIndex(model->index(0, column));
    return periodAt(0);
}

void LogCommands::cancelShrink()
{
    panel_.ShowLogGrid(panel_.logPanel()->boxPeriod(), 0);
}

void LogCommands::checkDraw()
{
    QPushButton* button = panel_.logPanel()->button(LogCommandPanel::CheckDraw);
    button->setEnabled(false);
    const ReenableOnExit reenable(button);

    int period = gridPeriod();
    if (period != 0)
        panel_.logPanel()->setBoxPeriod(period);
    else
        period = panel_.logPanel()->boxPeriod();

    log::DrawCheckRun run;
    RunStoreWork(session_.store(), [&](const WorkContext& work) { run = log::CheckDraw(work.store(), period); });
    if (run.missing) {
        // The notice would cover the message.
        if (busyNoticeWindow_)
            busyNoticeWindow_(false);
        session_.prompts().inform(&panel_, DrawCheckTitle, log::MissingDrawMessage(period));
        if (busyNoticeWindow_)
            busyNoticeWindow_(true);
        return;
    }
    if (!run.ok)
        throw std::runtime_error(run.error.toStdString());
    // Every row of the period, best scores first.
    panel_.ShowLogGrid(period, 0);
}

void LogCommands::exportLog()
{
    frmToFile dialog(session_.prompts(), panel_.logPanel()->periodBox()->text(), panel_.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int period = dialog.period();
    const auto options = dialog.options();
    const QString path = log::DefaultExportPath();
    log::ExportRun run;
    RunStoreWork(session_.store(), [&](const WorkContext& work) {
        run = log::ExportLogText(work.store(), period, options, path);
    });
    if (!run.ok)
        throw std::runtime_error(run.error.toStdString());
    if (run.rows > 0)
        openFile_(QUrl::fromLocalFile(run.path));
    else
        session_.prompts().ask(&panel_, AppTitle, NoTicketsToExport, PromptButtons::Ok, PromptIcon::None);
}

} // namespace cq::ui::logcmd
