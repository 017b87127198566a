// 号码缩水: the options, the shrink run over one period, and the offer to
// delete the removed tickets for good.
#include "LogCommands.h"

#include "frmcompressOption.h"

#include "log/LogShrink.h"
#include "ui/Session.h"
#include "ui/chart/ChartArea.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogCommandPanel.h"

#include <QCoreApplication>
#include <QPushButton>

#include <stdexcept>

namespace cq::ui::logcmd {

using grid::LogCommandPanel;

namespace {
const QString AllRemoved =
    QStringLiteral("号码过滤后已没有符合条件的记录！请重新设定过滤项或重设各参数的值！！");
const QString DeletionWarning = QStringLiteral(
    "\r\n注意：如果你之后还想进一步的压缩号码,请不要删除;"
    "\r\n删除后无法撤消!但只有删除后才能导出正确的数据!");

QString NothingRemoved(int period, int level)
{
    if (level > 0)
        return QStringLiteral("操作已经完成!%1期(保 %2 型)已没有可以可压缩的号码了！").arg(period).arg(level);
    return QStringLiteral("操作已经完成!%1期按你所选的条件已没有可以过滤的号码了！").arg(period);
}

QString DeletionQuestion(int level)
{
    const QString question = level > 0
        ? QStringLiteral("已完成缩水(保 %1 型)!是否要删除已经被缩水的号码？").arg(level)
        : QStringLiteral("号码已完成条件过滤!是否要删除已经被过滤掉的号码？");
    return question + DeletionWarning;
}

// The flag the tray return reads to bring the busy notice back.
class LogTaskFlag {
public:
    explicit LogTaskFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~LogTaskFlag() { flag_ = false; }
    LogTaskFlag(const LogTaskFlag&) = delete;
    LogTaskFlag& operator=(const LogTaskFlag&) = delete;

private:
    bool& flag_;
};
} // namespace

void LogCommands::shrink()
{
    CompressFilters filters{};
    int level = 0;
    {
        frmcompressOption options(panel_.window());
        if (options.exec() != QDialog::Accepted)
            return;
        filters = options.filters();
        level = options.level();
    }
    busy(true);
    // Filter 9 tests zone slots, which must be those of the current period.
    charts_.RefreshZoneSlots();

    int period = gridPeriod();
    if (period == 0)
        period = ledPeriod_ ? ledPeriod_() : session_.currentPeriod();
    panel_.logPanel()->setBoxPeriod(period);

    setButton(LogCommandPanel::Shrink, false);
    QCoreApplication::processEvents();
    log::ShrinkRun run;
    try {
        const LogTaskFlag running(session_.logTaskRunning);
        run = log::ShrinkLog(session_.store(), period, level, filters, session_.settings,
                             [](std::size_t, std::size_t) { QCoreApplication::processEvents(); });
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
        session_.prompts().inform(&panel_, InfoTitle, NothingRemoved(period, level));
        setButton(LogCommandPanel::Shrink, true);
        setButton(LogCommandPanel::CancelShrink, false);
        return;
    }
    panel_.ShowLogGrid(period, 1);
    if (run.removed == run.rows) {
        session_.prompts().inform(&panel_, InfoTitle, AllRemoved, PromptIcon::Warning);
        panel_.ShowLogGrid(period, 0);
        return;
    }
    offerDeletion(period, level);
}

void LogCommands::offerDeletion(int period, int level)
{
    if (!session_.prompts().confirm(&panel_, InfoTitle, DeletionQuestion(level))) {
        // The removed rows stay, marked: 取消缩水 shows them again.
        setButton(LogCommandPanel::CancelShrink, true);
        return;
    }
    busy(true);
    log::DeleteRemovedAndRenumber(session_.store(), period);
    setButton(LogCommandPanel::CancelShrink, false);
    panel_.ShowLogGrid(period, 1);
    busy(false);
}

} // namespace cq::ui::logcmd
