#include "Startup.h"

#include "ui/select/SelectionPanel.h"
#include "frmMain.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryEntry.h"
#include "history/HistoryImport.h"
#include "history/SourceUpdate.h"
#include "history/VersionCheck.h"
#include "log/ArrivedDrawCheck.h"
#include "store/FileSafety.h"
#include "store/NumberMarksTable.h"
#include "store/Schema.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/StoreWork.h"
#include "ui/UiLog.h"
#include "ui/chart/ChartArea.h"
#include "ui/chart/ChartList.h"
#include "ui/chart/ZoneList.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/GridStyle.h"
#include "ui/grid/GridViewList.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/ToolTipLook.h"
#include "ui/shell/frmInitapp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <memory>

namespace cq::ui {

namespace {
constexpr int Revision = 1;
const QString SingleInstanceTitle = QStringLiteral("--------信息提示");
const QString SingleInstanceText = QStringLiteral("已经在运行啦^_^,如果没看见它,有可能它就在系统托盘里^_^");
const QString NewVersionText = QStringLiteral("软件检测到已有新版本推出，建议下载新的版本来使用！");

// What the bottom title tells after the start-up update, instead of a dialog.
QString UpdateOutcomeText(const history::UpdateReport& report, int newDraws, int sourceCount, const QString& failure)
{
    if (!failure.isEmpty())
        return QStringLiteral("自动更新失败：%1").arg(failure.simplified());
    if (report.stopped)
        return QStringLiteral("自动更新已取消：开奖数据没有更新");
    if (report.ok)
        return newDraws > 0 ? QStringLiteral("自动更新：新增 %1 期开奖数据").arg(newDraws)
                            : QStringLiteral("开奖数据已是最新");
    const int asked = std::max<int>(sourceCount, static_cast<int>(report.sources.size()));
    if (asked == 0)
        return QStringLiteral("自动更新失败：没有可用的来源");
    return QStringLiteral("自动更新失败：%1 个来源都无法连接").arg(asked);
}
} // namespace

Startup::Startup(Options options, PromptService& prompts, QObject* parent)
    : QObject(parent), options_(std::move(options)), prompts_(prompts)
{
}

Startup::~Startup()
{
    versionStop_ = true;
    if (versionThread_)
        versionThread_->wait();
    main_.reset();
    session_.reset();
    store_.reset();
}

bool Startup::begin()
{
    // The window system works if we got here; the store needs its driver.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        prompts_.inform(nullptr, AppTitle, QStringLiteral("SQLite 数据库驱动无法加载，程序无法运行。"),
                        PromptIcon::Critical);
        return false;
    }
    ApplyToolTipLook();
    splash_ = std::make_unique<frmInitapp>();
    splash_->show();
    QTimer::singleShot(options_.loadDelayMs, this, &Startup::loadMainWindow);
    return true;
}

void Startup::fail(int exitCode)
{
    if (splash_)
        splash_->hide();
    main_.reset();
    session_.reset();
    store_.reset();
    Q_EMIT finished(exitCode);
}

void Startup::loadMainWindow()
{
    // Single instance, store check, connections. The backup, the check of the
    // log and the compaction cost as much as the log is big: they wait until
    // the window is up (the backup) and until the program ends (compaction).
    splash_->showTip(frmInitapp::Tip::StorePreparing);
    store_ = std::make_unique<store::Store>(options_.dataDir, *options_.game);
    if (!store_->open({true, options_.upkeepLater})) {
        splash_->hide();
        switch (store_->openError()) {
        case store::Store::OpenError::InUse:
            prompts_.inform(nullptr, SingleInstanceTitle, SingleInstanceText, PromptIcon::None);
            break;
        case store::Store::OpenError::StoreLost:
        case store::Store::OpenError::StoreDamaged:
        case store::Store::OpenError::TooNew:
        case store::Store::OpenError::NotWritable:
            prompts_.inform(nullptr, AppTitle, store_->errorString(), PromptIcon::Critical);
            break;
        default:
            if (!store_->errorString().isEmpty())
                prompts_.inform(nullptr, InfoTitle, store_->errorString());
            break;
        }
        fail(1);
        return;
    }
    if (!store_->notices().isEmpty()) {
        splash_->hide(); // never above a question
        for (const QString& notice : store_->notices())
            prompts_.inform(nullptr, InfoTitle, notice, PromptIcon::Warning);
        splash_->show();
    }
    session_ = std::make_unique<Session>(*store_, prompts_);
    if (options_.online)
        startUpdate();
    else
        finishLoading({});
}

void Startup::startUpdate()
{
    // The start-up update on a worker: the splash tells which source is asked
    // and offers 取消; the outcome is told on the bottom title, never in a dialog.
    splash_->showTip(frmInitapp::Tip::Linking);
    connect(splash_.get(), &frmInitapp::cancelRequested, session_.get(), &Session::stopRun, Qt::UniqueConnection);
    auto report = std::make_shared<history::UpdateReport>();
    auto sourceCount = std::make_shared<std::atomic<int>>(0);
    auto newDraws = std::make_shared<int>(0);
    auto checks = std::make_shared<QStringList>();
    const QPointer<frmInitapp> splash = splash_.get();
    const bool began = session_->runJob(
        Session::Run::StartupUpdate, this,
        [report, sourceCount, newDraws, checks, splash](const WorkContext& work) {
            history::UpdateControl control;
            control.stop = &work.stopFlag();
            control.asking = [&](int position, int count) {
                *sourceCount = count;
                work.post([splash, position, count] {
                    if (splash)
                        splash->showSourceAsked(position, count);
                });
            };
            // One budget for the whole chain of sources, not one per source.
            const int before = history::CurrentDrawAfterWrite(work.store().main()).value_or(1);
            *report =
                history::UpdateFromSources(work.store(), history::StartupTimeoutMs, history::StartupTimeoutMs, control);
            // Draws the history did not hold before (a source may write again what it held).
            *newDraws = history::CurrentDrawAfterWrite(work.store().main()).value_or(1) - before;
            // The log of the draws that came in, checked at once.
            if (*newDraws > 0 && log::CheckArrivedDrawsEnabled(work.store().main()))
                for (const log::ArrivedDrawCheck& c : log::CheckArrivedDraws(work.store(), before - 1))
                    *checks << log::ArrivedCheckText(c);
        },
        [this, report, sourceCount, newDraws, checks](const QString& failure) {
            splash_->hideCancel();
            const QString outcome = UpdateOutcomeText(*report, *newDraws, *sourceCount, failure);
            if (!report->ok && !report->stopped) {
                // The failure picture for a moment, then the window.
                splash_->showTip(frmInitapp::Tip::FetchFailed);
                QTimer::singleShot(FailedTipMs, this, [this, outcome, checks] { finishLoading(outcome, *checks); });
                return;
            }
            finishLoading(outcome, *checks);
        });
    if (!began)
        finishLoading({});
}

void Startup::finishLoading(const QString& updateOutcome, const QStringList& arrivedChecks)
{
    Session& s = *session_;
    try {
        if (store_->needsDistributionRebuild())
            history::RebuildDistribution(*store_, store::LoadNumberMarks(store_->main()));
        // The draw after the last complete one (draw 1 on an empty history).
        s.openCursor();

        main_ = std::make_unique<frmMain>(s);
        frmMain& w = *main_;
        w.showCurrentPeriod(s.currentPeriod());

        FilterSettings settings;
        analysis::LoadSettings(store_->main(), settings, store_->game());
        for (int z = 1; z <= ZoneCount; ++z)
            settings.zones.zone[z].colour = grid::DefaultZoneColour(z).rgb() & 0xFFFFFF;
        s.replaceSettings(settings, true);
        w.zoneList()->FillZoneList(s.settings().zones);
        w.setProductTitle(ProductTitle);
        w.showFreshness();

        w.chartList()->selectKind(1); // draws the sum chart
        w.selectionPanel()->show();
        w.selectionPanel()->raise();
        w.selectionPanel()->MarkUnlikely(s.currentPeriod());
        w.viewList()->selectView(grid::GridViewList::History);

        const QString temp = store::TempDirPath();
        if (!temp.isEmpty())
            QFile::remove(temp + QStringLiteral("号码分布.tmp"));
    } catch (...) {
        splash_->hide();
        prompts_.inform(nullptr, InfoTitle, FailureText(std::current_exception()));
        fail(1);
        return;
    }

    connect(main_.get(), &frmMain::closed, this, &Startup::mainClosed);
    splash_->hide();
    main_->show();
    // The keyboard works at once: without a window manager nothing else
    // would give the window the input focus before the first click.
    main_->activateWindow();
    if (!updateOutcome.isEmpty())
        main_->showStatus(updateOutcome);
    // What the log's tickets of the new draws won: told once the window is up.
    if (!arrivedChecks.isEmpty())
        QTimer::singleShot(0, this, [this, text = arrivedChecks.join(QLatin1Char('\n'))] {
            if (main_ && main_->isVisible())
                prompts_.inform(main_.get(), InfoTitle, text, PromptIcon::Information);
        });
    if (options_.upkeepLater)
        store_->backUpInBackground([this](const QString& problem) {
            if (!problem.isEmpty())
                QMetaObject::invokeMethod(
                    this, [this, problem] { prompts_.inform(main_.get(), InfoTitle, problem, PromptIcon::Warning); },
                    Qt::QueuedConnection);
        });

    // The distribution table is made anew from the history on a worker while
    // the window is held; a failure leaves the previous one, rebuilt again at
    // the next start.
    const bool began = s.runJob(
        Session::Run::Rebuild, this,
        [marks = s.settings().marks](const WorkContext& work) {
            history::RebuildDistribution(work.store(), marks, [&work] { return work.stopWanted(); });
        },
        [this](const QString& failure) {
            if (ended_)
                return;
            if (!failure.isEmpty())
                prompts_.inform(main_.get(), InfoTitle, history::DistributionRebuildFailure(failure),
                                PromptIcon::Warning);
            finishStart();
        });
    if (!began)
        finishStart();
}

void Startup::finishStart()
{
    if (options_.online)
        startVersionCheck();
    // Once the window, no longer held, has taken the keyboard back.
    QMetaObject::invokeMethod(
        this, [this] {
            if (!ended_)
                Q_EMIT started();
        },
        Qt::QueuedConnection);
}

void Startup::startVersionCheck()
{
    // The page is fetched on a thread of its own; the window goes on meanwhile.
    versionThread_.reset(
        QThread::create([this, address = store_->setting(store::SettingUpdateAddress), caption = main_->windowTitle()] {
            const history::VersionNotice notice =
                history::CheckNewVersion(address, Revision, caption, history::VersionCheckTimeoutMs, &versionStop_);
            if (notice.newVersion && !versionStop_)
                QMetaObject::invokeMethod(
                    this, [this, notice] { tellNewVersion(notice.openUrl); }, Qt::QueuedConnection);
        }));
    versionThread_->start();
}

void Startup::tellNewVersion(const QUrl& openUrl)
{
    if (!main_ || !main_->isVisible())
        return;
    prompts_.inform(main_.get(), AppTitle, NewVersionText);
    if (openUrl.isValid())
        QDesktopServices::openUrl(openUrl);
    main_->showMinimized();
}

void Startup::mainClosed()
{
    // Whatever runs was told to stop as the window closed; the program ends
    // when it has, or after EndWaitMs whatever it still does.
    versionStop_ = true;
    if (!session_ || !session_->running()) {
        end(0);
        return;
    }
    session_->stopRun();
    connect(session_.get(), &Session::runChanged, this, [this](Session::Run run) {
        if (run == Session::Run::None)
            end(0);
    });
    QTimer::singleShot(EndWaitMs, this, [this] {
        if (!ended_ && session_ && session_->running()) {
            workLeftRunning_ = true;
            qCWarning(UiLog, "the run %d did not stop in time: the program ends without it",
                      static_cast<int>(session_->run()));
        }
        end(0);
    });
}

void Startup::end(int exitCode)
{
    if (ended_)
        return;
    ended_ = true;
    Q_EMIT finished(exitCode);
}

} // namespace cq::ui
