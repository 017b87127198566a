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

#include <memory>

namespace cq::ui::logcmd {

using grid::LogCommandPanel;

namespace {
const QString DrawCheckTitle = QStringLiteral("出错啦!");
const QString NoTicketsToExport = QStringLiteral("表格中没有该期的号码！");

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
    int period = gridPeriod();
    if (period != 0)
        panel_.logPanel()->setBoxPeriod(period);
    else
        period = panel_.logPanel()->boxPeriod();

    auto run = std::make_shared<log::DrawCheckRun>();
    const bool began = session_.runJob(
        Session::Run::Check, this,
        [run, period](const WorkContext& work) {
            *run = log::CheckDraw(work.store(), period, [&work] { return work.stopWanted(); });
        },
        [this, run, period](const QString& failure) {
            setButton(LogCommandPanel::CheckDraw, true);
            if (run->abandoned)
                return;
            if (!failure.isEmpty() || (!run->ok && !run->missing)) {
                panel_.logCommandFailed(LogCommandPanel::CheckDraw, failure.isEmpty() ? run->error : failure);
                return;
            }
            if (run->missing) {
                session_.prompts().inform(&panel_, DrawCheckTitle, log::MissingDrawMessage(period));
                return;
            }
            // Every row of the period, best scores first.
            panel_.ShowLogGrid(period, 0);
        });
    if (began)
        setButton(LogCommandPanel::CheckDraw, false);
}

void LogCommands::exportLog()
{
    frmToFile dialog(session_.prompts(), panel_.logPanel()->periodBox()->text(), panel_.window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto run = std::make_shared<log::ExportRun>();
    session_.runJob(
        Session::Run::Export, this,
        [run, period = dialog.period(), options = dialog.options(),
         path = log::DefaultExportPath()](const WorkContext& work) {
            *run = log::ExportLogText(work.store(), period, options, path, [&work] { return work.stopWanted(); });
        },
        [this, run](const QString& failure) {
            if (run->abandoned)
                return;
            if (!failure.isEmpty() || !run->ok) {
                panel_.logCommandFailed(LogCommandPanel::Export, failure.isEmpty() ? run->error : failure);
                return;
            }
            if (run->rows > 0)
                openFile_(QUrl::fromLocalFile(run->path));
            else
                session_.prompts().ask(&panel_, AppTitle, NoTicketsToExport, PromptButtons::Ok, PromptIcon::None);
        });
}

} // namespace cq::ui::logcmd
