/*
 * Carries out the log view's commands 开奖核对 and 导出数据, and 取消缩水, which shows the box's period again.
 * Each asks its question on this thread, hands the work to Session::runJob with a result object
 * shared with the finishing lambda, and reads that result once the run ends. Export writes to a
 * default path on the worker; the finish then either opens that file or copies it, through
 * saveExport, to a place the player picks outside the data folder. The folder of the last
 * successful save is kept as a store setting and offered next time.
 */
#include "LogCommands.h"

#include "frmToFile.h"

#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "store/FileSafety.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/UiLog.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/grid/LogModel.h"
#include "ui/shell/DesktopOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

#include <memory>

namespace cq::ui::logcmd {

using grid::LogCommandPanel;

namespace {
const QString DrawCheckTitle = QStringLiteral("出错啦!");
const QString NoTicketsToExport = QStringLiteral("表格中没有该期的号码！");

// Whether the path is a file of the folder, or lies anywhere below it.
bool InsideFolder(const QString& path, const QString& folder)
{
    // Whatever store::IsFileOfFolder accepts counts as inside; otherwise both paths are compared
    // after the system resolves links and relative parts.
    if (store::IsFileOfFolder(path, folder))
        return true;
    const QString home = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist, and such a folder contains
    // nothing.
    if (home.isEmpty())
        return false;
    // The nearest folder of the path that exists, as the system resolves it.
    QFileInfo at(QFileInfo(path).absoluteFilePath());
    // Climbs to the parent until a folder that exists is reached, stopping at the root. For
    // example, /a/data/new/x.txt with no folder new is tested as /a/data.
    while (!at.exists() && !at.isRoot() && at.absolutePath() != at.absoluteFilePath())
        at = QFileInfo(at.absolutePath());
    const QString resolved = at.canonicalFilePath();
    // The trailing slash keeps a sibling such as /a/data2 from counting as inside /a/data.
    return resolved == home || resolved.startsWith(home + QLatin1Char('/'));
}

} // namespace

// The panel is the QObject parent. The opener and the save chooser start as a desktop open and a
// file dialog, and the tests or callers may replace them through the setters.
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
      }),
      chooseSavePath_([](QWidget* parent, const QString& suggested) {
          return QFileDialog::getSaveFileName(parent, QStringLiteral("保存导出的号码"), suggested,
                                              QStringLiteral("文本文件 (*.txt)"));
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
    // Row -1 (no current row) gives 0, as does a cell without a number, since toInt of such a
    // value is 0.
    const auto periodAt = [&](int row) {
        return row < 0 ? 0 : model->index(row, grid::LogModel::ColPeriod).data().toInt();
    };
    if (const int period = periodAt(view->currentIndex().row()); period != 0)
        return period;
    // When the current row names no period, the cursor moves to row 0 in the current column, or in
    // 序号 when there is none, and row 0's period is returned.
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
    // A period in the grid wins and is written into the period box; only when the grid gives none
    // does the box's value serve.
    int period = gridPeriod();
    if (period != 0)
        panel_.logPanel()->setBoxPeriod(period);
    else
        period = panel_.logPanel()->boxPeriod();

    // Where the game sells tickets with 追加, only the player knows whether
    // these were: asked first, his last answer the default.
    const Game& game = session_.store().game();
    // In a game without 追加 this stays false. Otherwise the answer sets this run and, through
    // zhuijia_, the next question's default.
    bool zhuijia = false;
    if (game.zhuijiaYuan > 0) {
        const PromptAnswer answer =
            session_.prompts().ask(&panel_, InfoTitle, ZhuijiaQuestion(period, game), PromptButtons::YesNoCancel,
                                   PromptIcon::Question, zhuijia_ ? PromptAnswer::Yes : PromptAnswer::No);
        if (answer == PromptAnswer::Cancel)
            return;
        zhuijia = zhuijia_ = answer == PromptAnswer::Yes;
    }

    // The worker fills the result and the finishing lambda reads it on this thread; the shared_ptr
    // keeps it alive for whichever of the two ends later.
    auto run = std::make_shared<log::DrawCheckRun>();
    const bool began = session_.runJob(
        Session::Run::Check, this,
        [run, period, zhuijia](const WorkContext& work) {
            *run = log::CheckDraw(
                work.store(), period, [&work] { return work.stopWanted(); }, zhuijia);
        },
        [this, run, period, zhuijia](const QString& failure) {
            // Re-enabled on every outcome, an abandoned run included, before the result is looked
            // at.
            setButton(LogCommandPanel::CheckDraw, true);
            if (run->abandoned)
                return;
            // A failure reported by the run takes precedence over the result's own error; a result
            // that is neither ok nor missing is a failure too.
            if (!failure.isEmpty() || (!run->ok && !run->missing)) {
                panel_.logCommandFailed(LogCommandPanel::CheckDraw, failure.isEmpty() ? run->error : failure);
                return;
            }
            // A missing draw is told to the player as information rather than as a failed command.
            if (run->missing) {
                session_.prompts().inform(&panel_, DrawCheckTitle, log::MissingDrawMessage(period));
                return;
            }
            Q_EMIT drawChecked(period, zhuijia, run->summary);
            // Every row of the period, best scores first.
            panel_.ShowLogGrid(period, 0);
        });
    // Only a run that began disables the button; if runJob refused it, the button stays enabled.
    if (began)
        setButton(LogCommandPanel::CheckDraw, false);
}

QString LogCommands::ZhuijiaQuestion(int period, const Game& game)
{
    // For period 690 with a zhuijiaYuan of 1 the question begins 第690期的号码是追加投注的吗？ and names a fee
    // of 1 元 a ticket.
    return QStringLiteral("第%1期的号码是追加投注的吗？\r\n\r\n追加投注每注 %2 元，中奖时按该期的奖级规则另得追加奖金。"
                          "\r\n选“是”按追加投注核对，选“否”按普通投注核对。")
        .arg(period)
        .arg(game.zhuijiaYuan);
}

void LogCommands::exportLog()
{
    const Game& game = session_.store().game();
    // The dialog starts from the text of the period box; its period, options and choice of save
    // are read only after it is accepted.
    frmToFile dialog(session_.prompts(), panel_.logPanel()->periodBox()->text(), panel_.window(), game);
    if (dialog.exec() != QDialog::Accepted)
        return;
    auto run = std::make_shared<log::ExportRun>();
    // The default export path is computed here, on this thread, and captured by value for the
    // worker.
    session_.runJob(
        Session::Run::Export, this,
        [run, period = dialog.period(), options = dialog.options(),
         path = log::DefaultExportPath()](const WorkContext& work) {
            *run = log::ExportLogText(work.store(), period, options, path, [&work] { return work.stopWanted(); });
        },
        [this, run, save = dialog.saveWanted(), period = dialog.period()](const QString& failure) {
            if (run->abandoned)
                return;
            if (!failure.isEmpty() || !run->ok) {
                panel_.logCommandFailed(LogCommandPanel::Export, failure.isEmpty() ? run->error : failure);
                return;
            }
            // No rows is not a failure: the player is told, and the written file is neither saved
            // nor opened.
            if (run->rows == 0)
                session_.prompts().ask(&panel_, AppTitle, NoTicketsToExport, PromptButtons::Ok, PromptIcon::None);
            else if (save)
                saveExport(run->path, period);
            else
                openFile_(QUrl::fromLocalFile(run->path));
        });
}

QString LogCommands::DefaultSaveName(int period, const QDate& day, const Game& game)
{
    // For a game named 双色球 and period 690 this gives 双色球第690期号码_, then the day as yyyy-MM-dd, then
    // .txt.
    return QStringLiteral("%1第%2期号码_%3.txt")
        .arg(QString::fromUtf8(game.name.data(), static_cast<qsizetype>(game.name.size())))
        .arg(period)
        .arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

void LogCommands::saveExport(const QString& written, int period)
{
    store::Store& store = session_.store();
    QWidget* parent = panel_.window();
    // The export is read whole first, so each retry below writes the same bytes without opening
    // the file again.
    QFile source(written);
    if (!source.open(QIODevice::ReadOnly)) {
        panel_.logCommandFailed(LogCommandPanel::Export, source.errorString());
        return;
    }
    const QByteArray bytes = source.readAll();
    // The folder of the last save, while it is still there; else the documents.
    QString folder = store.setting(store::SettingExportFolder);
    // A remembered folder that is gone, or one inside the data folder, is not offered; the
    // documents folder takes its place, then the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || InsideFolder(folder, store.dataDir())) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
    }
    QString suggested = QDir(folder).filePath(DefaultSaveName(period, QDate::currentDate(), store.game()));
    // Loops until a file is written or the chooser gives an empty path, which gives the save up
    // silently.
    for (;;) {
        const QString path = chooseSavePath_(parent, suggested);
        if (path.isEmpty())
            return;
        // A choice inside the data folder is refused, and the chooser opens again in the offered
        // folder with the chosen file name kept.
        if (InsideFolder(path, store.dataDir())) {
            session_.prompts().inform(
                parent, InfoTitle,
                QStringLiteral("不能保存到数据文件夹里：那里只放程序自己的数据。\n请另选一个文件夹。"),
                PromptIcon::Warning);
            suggested = QDir(folder).filePath(QFileInfo(path).fileName());
            continue;
        }
        QString error;
        if (!store::WriteFileAtomically(path, bytes, &error)) {
            session_.prompts().inform(parent, InfoTitle,
                                      QStringLiteral("无法保存到 %1：%2\n请另选一个位置。")
                                          .arg(path, error.isEmpty() ? QStringLiteral("无法写入") : error),
                                      PromptIcon::Warning);
            // After a failed write the same path is offered again, so the player can change just
            // the part that failed.
            suggested = path;
            continue;
        }
        try {
            // Only a written file's folder is remembered, so a refused or failed path is never
            // suggested later.
            store.setSetting(store::SettingExportFolder, QFileInfo(path).absolutePath());
        } catch (const store::SqlFailure& failure) {
            // The file is saved; only the folder is not remembered.
            qCWarning(UiLog, "the export folder was not remembered: %s", qPrintable(failure.message));
        }
        session_.prompts().inform(parent, InfoTitle, QStringLiteral("导出的号码已保存到：\n%1").arg(path));
        return;
    }
}

} // namespace cq::ui::logcmd
