#include "Startup.h"

#include "ui/select/SelectionPanel.h"
#include "frmMain.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/HistoryImport.h"
#include "history/VersionCheck.h"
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
#include "ui/shell/frmInitapp.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QThread>
#include <QTimer>

namespace cq::ui {

namespace {
constexpr int Revision = 1;
const QString SingleInstanceTitle = QStringLiteral("--------信息提示");
const QString SingleInstanceText = QStringLiteral("已经在运行啦^_^,如果没看见它,有可能它就在系统托盘里^_^");
const QString NewVersionText = QStringLiteral("软件检测到已有新版本推出，建议下载新的版本来使用！");

// Lets the splash repaint while a step holds the event loop.
void settle(int ms = 0)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

Startup::Startup(Options options, PromptService& prompts, QObject* parent)
    : QObject(parent), options_(std::move(options)), prompts_(prompts)
{
}

Startup::~Startup()
{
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
    store_ = std::make_unique<store::Store>(options_.dataDir);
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
    Session& s = *session_;

    // The start-up update: progress pictures only, never a message.
    if (options_.online) {
        splash_->showTip(frmInitapp::Tip::Linking);
        settle();
        // One budget for the whole chain of sources, not one per source.
        bool updated = false;
        try {
            RunStoreWork(*store_, [&](const WorkContext& work) {
                updated = history::UpdateFromSources(work.store(), history::StartupTimeoutMs,
                                                     history::StartupTimeoutMs)
                              .ok;
            });
        } catch (const store::SqlFailure& failure) {
            qCWarning(UiLog, "the start-up update could not open the store: %s", qPrintable(failure.message));
        }
        if (!updated) {
            splash_->showTip(frmInitapp::Tip::FetchFailed);
            settle(100);
        }
    }

    try {
        if (store_->needsDistributionRebuild())
            history::RebuildDistribution(*store_, store::LoadNumberMarks(store_->main()));
        // The draw after the last complete one (draw 1 on an empty history).
        s.openCursor();

        main_ = std::make_unique<frmMain>(s);
        frmMain& w = *main_;
        w.showCurrentPeriod(s.currentPeriod());

        FilterSettings settings;
        analysis::LoadSettings(store_->main(), settings);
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
    } catch (const store::SqlFailure& failure) {
        splash_->hide();
        prompts_.inform(nullptr, InfoTitle, failure.message);
        fail(1);
        return;
    }

    connect(main_.get(), &frmMain::closed, this, [this] { Q_EMIT finished(0); });
    splash_->hide();
    main_->show();
    if (options_.upkeepLater)
        store_->backUpInBackground([this](const QString& problem) {
            if (!problem.isEmpty())
                QMetaObject::invokeMethod(
                    this, [this, problem] { prompts_.inform(main_.get(), InfoTitle, problem, PromptIcon::Warning); },
                    Qt::QueuedConnection);
        });

    try {
        history::RebuildDistribution(*store_, s.settings().marks);
    } catch (const store::SqlFailure& failure) {
        // Rebuilt again at the next start.
        qCWarning(UiLog, "the distribution table was not rebuilt: %s", qPrintable(failure.message));
        prompts_.inform(main_.get(), InfoTitle, history::DistributionRebuildFailure(failure.message),
                        PromptIcon::Warning);
    }
    if (options_.online) {
        const auto notice = history::CheckNewVersion(store_->setting(store::SettingUpdateAddress), Revision,
                                                     main_->windowTitle());
        if (notice.newVersion) {
            prompts_.inform(main_.get(), AppTitle, NewVersionText);
            if (notice.openUrl.isValid())
                QDesktopServices::openUrl(notice.openUrl);
            main_->showMinimized();
        }
    }
    Q_EMIT started();
}

} // namespace cq::ui
