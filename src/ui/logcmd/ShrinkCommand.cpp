// 号码缩水: the options, the shrink run over one period, and the offer to
// delete the removed tickets for good.
#include "LogCommands.h"

#include "frmcompressOption.h"

#include "log/LogShrink.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/chart/ChartArea.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogCommandPanel.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>

namespace cq::ui::logcmd {

using grid::LogCommandPanel;

namespace {
const QString DeletionWarning = QStringLiteral(
    "\r\n注意：如果你之后还想进一步的压缩号码,请不要删除;"
    "\r\n删除后无法撤消!但只有删除后才能导出正确的数据!");

QString DeletionQuestion(const log::ShrinkRun& run, int level)
{
    if (level <= 0)
        return QStringLiteral("号码已完成条件过滤!是否要删除已经被过滤掉的号码？") + DeletionWarning;
    return QStringLiteral("已完成缩水(保 %1 型)!是否要删除已经被缩水的号码？").arg(level) + QStringLiteral("\r\n") +
           log::GuaranteeText(run, level) + DeletionWarning;
}

// The progress window of the least reduction, with its stop: a stopped run
// still ends with a cover that keeps the guarantee. It stands in for the busy
// notice, over the disabled main window.
class LeastProgress {
public:
    static constexpr std::int64_t MaxMillis = 15'000; // the search ends by then, whatever its budget
    static constexpr int ReportEveryMs = 30;

    LeastProgress(QWidget* mainWindow, std::atomic<bool>& stop)
        : main_(mainWindow), dialog_(QStringLiteral("正在计算最少注数……"), QStringLiteral("停止"), 0, 1000, nullptr,
                                     Qt::Tool | Qt::WindowStaysOnTopHint)
    {
        main_->setEnabled(false);
        dialog_.setWindowTitle(QStringLiteral("澄穹-号码缩水"));
        dialog_.setWindowModality(Qt::NonModal);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
        dialog_.adjustSize();
        const QRect m = main_->geometry();
        dialog_.move(m.left() + m.width() / 2 - dialog_.width() / 2, m.top() + m.height() / 2 - dialog_.height() / 2);
        dialog_.show();
        QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_, [&stop] { stop = true; });
    }
    ~LeastProgress() { main_->setEnabled(true); }
    LeastProgress(const LeastProgress&) = delete;
    LeastProgress& operator=(const LeastProgress&) = delete;

    void show(std::size_t done, std::size_t total)
    {
        dialog_.setValue(total ? static_cast<int>(std::min<std::size_t>(done * 1000 / total, 1000)) : 0);
    }

private:
    QWidget* main_;
    QProgressDialog dialog_;
};

// The run in progress, as the tray return reads it to bring the busy notice back.
class LogTaskRun {
public:
    explicit LogTaskRun(Session& session) : session_(session), began_(session.beginRun(Session::Run::LogTask)) {}
    ~LogTaskRun()
    {
        if (began_)
            session_.endRun();
    }
    LogTaskRun(const LogTaskRun&) = delete;
    LogTaskRun& operator=(const LogTaskRun&) = delete;

private:
    Session& session_;
    bool began_;
};
} // namespace

void LogCommands::shrink()
{
    CompressFilters filters{};
    int level = 0;
    ReductionChoice choice;
    {
        frmcompressOption options(panel_.window());
        if (options.exec() != QDialog::Accepted)
            return;
        filters = options.filters();
        level = options.level();
        choice.kind = options.reduction();
    }
    busy(true);
    // Filter 9 tests zone slots, which must be those of the current draw,
    // whatever period is shrunk.
    session_.prepareForPeriod(session_.currentPeriod());

    int period = gridPeriod();
    if (period == 0)
        period = ledPeriod_ ? ledPeriod_() : session_.currentPeriod();
    panel_.logPanel()->setBoxPeriod(period);

    setButton(LogCommandPanel::Shrink, false);
    QCoreApplication::processEvents();
    log::ShrinkRun run;
    try {
        const LogTaskRun running(session_);
        std::atomic<bool> stop{false};
        std::optional<LeastProgress> window;
        if (choice.kind == ReductionKind::Least && level > 0) {
            busy(false);
            window.emplace(panel_.window(), stop);
        }
        // The run marks the rows on its own thread; the window's stop and
        // the bar are served here meanwhile.
        const FilterSettings settings = session_.settings();
        RunStoreWork(session_.store(), stop, [&](const WorkContext& work) {
            ReductionChoice c = choice;
            ReportPacer pacer(LeastProgress::ReportEveryMs);
            if (window) {
                c.least.maxMillis = LeastProgress::MaxMillis;
                c.least.progress = [&](std::size_t done, std::size_t total) {
                    if (pacer.ready())
                        work.post([&window, done, total] { window->show(done, total); });
                };
                c.least.stop = [&work] { return work.stopWanted(); };
            }
            run = log::ShrinkLog(work.store(), period, level, filters, settings, c);
        });
    } catch (...) {
        setButton(LogCommandPanel::Shrink, true);
        throw;
    }
    busy(false);
    if (!run.ok) {
        setButton(LogCommandPanel::Shrink, true);
        throw std::runtime_error(run.error.toStdString());
    }

    if (run.removed == 0) {
        session_.prompts().inform(&panel_, InfoTitle, log::NothingRemovedMessage(period, level));
        setButton(LogCommandPanel::Shrink, true);
        setButton(LogCommandPanel::CancelShrink, false);
        return;
    }
    panel_.ShowLogGrid(period, 1);
    if (run.removed == run.rows) {
        session_.prompts().inform(&panel_, InfoTitle, log::AllRemovedMessage(), PromptIcon::Warning);
        panel_.ShowLogGrid(period, 0);
        return;
    }
    offerDeletion(period, DeletionQuestion(run, level));
}

void LogCommands::offerDeletion(int period, const QString& question)
{
    if (!session_.prompts().confirm(&panel_, InfoTitle, question)) {
        // The removed rows stay, marked: 取消缩水 shows them again.
        setButton(LogCommandPanel::CancelShrink, true);
        return;
    }
    busy(true);
    RunStoreWork(session_.store(), [&](const WorkContext& work) { log::DeleteRemovedAndRenumber(work.store(), period); });
    setButton(LogCommandPanel::CancelShrink, false);
    panel_.ShowLogGrid(period, 1);
    busy(false);
}

} // namespace cq::ui::logcmd
