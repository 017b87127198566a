// 号码缩水: the options, the shrink run over one period, and the offer to
// delete the removed tickets for good.
#include "LogCommands.h"

#include "frmcompressOption.h"

#include "log/LogShrink.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/chart/ChartArea.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogCommandPanel.h"

#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <algorithm>
#include <atomic>
#include <memory>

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

} // namespace

// The progress window of the least reduction, with its stop: a stopped run
// still ends with a cover that keeps the guarantee. It stands in for the busy
// notice over the main window, which the run holds.
class LeastProgress {
public:
    static constexpr std::int64_t MaxMillis = 15'000; // the search ends by then, whatever its budget
    static constexpr int ReportEveryMs = 30;

    LeastProgress(QWidget* mainWindow, std::shared_ptr<std::atomic<bool>> stop)
        : dialog_(QStringLiteral("正在计算最少注数……"), QStringLiteral("停止"), 0, 1000, nullptr,
                  Qt::Tool | Qt::WindowStaysOnTopHint)
    {
        dialog_.setObjectName(QStringLiteral("LeastProgress"));
        dialog_.setWindowTitle(QStringLiteral("澄穹-号码缩水"));
        dialog_.setWindowModality(Qt::NonModal);
        dialog_.setMinimumDuration(0);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
        dialog_.adjustSize();
        const QRect m = mainWindow->geometry();
        dialog_.move(m.left() + m.width() / 2 - dialog_.width() / 2, m.top() + m.height() / 2 - dialog_.height() / 2);
        dialog_.show();
        QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_, [stop] { *stop = true; });
    }

    void show(std::size_t done, std::size_t total)
    {
        dialog_.setValue(total ? static_cast<int>(std::min<std::size_t>(done * 1000 / total, 1000)) : 0);
    }

private:
    QProgressDialog dialog_;
};

LogCommands::~LogCommands() = default;

void LogCommands::shrink()
{
    CompressFilters filters{};
    int level = 0;
    ReductionChoice choice;
    {
        frmcompressOption options(panel_.window(), session_.windowHold(), session_.store().game());
        if (options.exec() != QDialog::Accepted)
            return;
        filters = options.filters();
        level = options.level();
        choice.kind = options.reduction();
    }
    // Filter 9 tests zone slots, which must be those of the current draw,
    // whatever period is shrunk.
    session_.prepareForPeriod(session_.currentPeriod());

    int period = gridPeriod();
    if (period == 0)
        period = ledPeriod_ ? ledPeriod_() : session_.currentPeriod();
    panel_.logPanel()->setBoxPeriod(period);
    setButton(LogCommandPanel::Shrink, false);

    // The run marks the rows on its own thread; the least reduction's window
    // and its stop are served here meanwhile. Its stop keeps the cover found
    // so far; the session's stop (the window closing) gives the run up.
    const bool least = choice.kind == ReductionKind::Least && level > 0;
    auto leastStop = std::make_shared<std::atomic<bool>>(false);
    auto run = std::make_shared<log::ShrinkRun>();
    // Made here: a guard is only sound on the thread its object lives on.
    const QPointer<LogCommands> self(this);
    const bool began = session_.runJob(
        least ? Session::Run::LeastShrink : Session::Run::Shrink, this,
        [self, run, choice, least, leastStop, period, level, filters,
         settings = session_.settings()](const WorkContext& work) {
            ReductionChoice c = choice;
            c.abandon = [&work] { return work.stopWanted(); };
            ReportPacer pacer(LeastProgress::ReportEveryMs);
            if (least) {
                c.least.maxMillis = LeastProgress::MaxMillis;
                c.least.progress = [&](std::size_t done, std::size_t total) {
                    if (pacer.ready())
                        work.post([self, done, total] {
                            if (self && self->leastWindow_)
                                self->leastWindow_->show(done, total);
                        });
                };
                c.least.stop = [leastStop] { return leastStop->load(); };
            }
            *run = log::ShrinkLog(work.store(), period, level, filters, settings, c);
        },
        [this, run, period, level](const QString& failure) {
            leastWindow_.reset();
            shrinkEnded(period, level, *run, failure);
        });
    if (!began) {
        setButton(LogCommandPanel::Shrink, true);
        return;
    }
    if (least)
        leastWindow_ = std::make_shared<LeastProgress>(panel_.window(), leastStop);
}

void LogCommands::shrinkEnded(int period, int level, const log::ShrinkRun& run, const QString& failure)
{
    if (run.abandoned) {
        setButton(LogCommandPanel::Shrink, true);
        return;
    }
    if (!failure.isEmpty() || !run.ok) {
        setButton(LogCommandPanel::Shrink, true);
        panel_.logCommandFailed(LogCommandPanel::Shrink, failure.isEmpty() ? run.error : failure);
        return;
    }
    if (run.removed == 0) {
        session_.prompts().inform(&panel_, InfoTitle, log::NothingRemovedMessage(period, level));
        setButton(LogCommandPanel::Shrink, true);
        setButton(LogCommandPanel::CancelShrink, false);
        return;
    }
    // The kept rows first, then what the run asks.
    const bool allRemoved = run.removed == run.rows;
    panel_.ShowLogGrid(period, 1, [this, period, allRemoved, question = DeletionQuestion(run, level)](bool, const QString&) {
        if (allRemoved) {
            session_.prompts().inform(&panel_, InfoTitle, log::AllRemovedMessage(), PromptIcon::Warning);
            panel_.ShowLogGrid(period, 0);
            return;
        }
        offerDeletion(period, question);
    });
}

void LogCommands::offerDeletion(int period, const QString& question)
{
    if (!session_.prompts().confirmLoss(&panel_, InfoTitle, question)) {
        // The removed rows stay, marked: 取消缩水 shows them again.
        setButton(LogCommandPanel::CancelShrink, true);
        return;
    }
    session_.runJob(
        Session::Run::DeleteRemoved, this,
        [period](const WorkContext& work) { log::DeleteRemovedAndRenumber(work.store(), period); },
        [this, period](const QString& failure) {
            setButton(LogCommandPanel::CancelShrink, false);
            if (!failure.isEmpty()) {
                setButton(LogCommandPanel::Shrink, true);
                panel_.logCommandFailed(LogCommandPanel::Shrink, failure);
                return;
            }
            panel_.ShowLogGrid(period, 1);
        });
}

} // namespace cq::ui::logcmd
