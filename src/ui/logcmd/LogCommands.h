#pragma once
#include "core/Game.h"
#include "core/Prizes.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace cq::log {
struct ShrinkRun;
}

namespace cq::ui {
class Session;
namespace chart { class ChartArea; }
namespace grid { class GridPanel; }
}

namespace cq::ui::logcmd {

class LeastProgress;

// The log view's commands 号码缩水, 取消缩水, 开奖核对 and 导出数据 (opened in
// the viewer, or saved where the player chooses). Their
// dialogs ask first; then the work runs on a worker as a run of the session
// (the busy notice follows it) and the command returns. A failure before the
// work reaches the grid panel's command frame; one of the work is told
// through its failure message when the run ends. Lives as long as the grid
// panel, which owns it.
class LogCommands : public QObject {
    Q_OBJECT
public:
    // ledPeriod gives the LED display's current period; busyNoticeWindow hides
    // and shows the busy notice's window (the busy state stays) while a
    // message must not be covered.
    LogCommands(Session& session, grid::GridPanel& panel, chart::ChartArea& charts, std::function<int()> ledPeriod,
                std::function<void(bool shown)> busyNoticeWindow = {});
    ~LogCommands() override;

    // How the export file is opened; by default the desktop's handler for text files.
    void setFileOpener(std::function<void(const QUrl&)> opener) { openFile_ = std::move(opener); }
    // Asks where 保存到… writes the export, offering a suggested path; an
    // empty answer gives the saving up. By default a file dialog.
    using SavePathChooser = std::function<QString(QWidget* parent, const QString& suggested)>;
    void setSavePathChooser(SavePathChooser chooser) { chooseSavePath_ = std::move(chooser); }
    // The name 保存到… offers: the game, the period and the day of the export.
    static QString DefaultSaveName(int period, const QDate& day, const Game& game = SsqGame());
    // The question 开奖核对 asks in a game that sells tickets with 追加.
    static QString ZhuijiaQuestion(int period, const Game& game);

    // The four commands, as the panel's buttons 2..5 run them.
    void shrink();
    void cancelShrink();
    void checkDraw();
    void exportLog();

Q_SIGNALS:
    // 开奖核对 has scored the period's tickets: what they cost and won,
    // bought with 追加 or not.
    void drawChecked(int period, bool zhuijia, const cq::PrizeSummary& summary);

private:
    // The period of the grid's current row, or of its first row when the
    // current one names none (the grid is moved there); 0 when neither does.
    int gridPeriod();
    void shrinkEnded(int period, int level, const log::ShrinkRun& run, const QString& failure);
    void offerDeletion(int period, const QString& question);
    // Copies the written export to a file the player chooses, asking again
    // while the choice lies in the data folder or cannot be written.
    void saveExport(const QString& written, int period);
    void setButton(int index, bool enabled);
    void busy(bool on);

    Session& session_;
    grid::GridPanel& panel_;
    chart::ChartArea& charts_;
    std::function<int()> ledPeriod_;
    std::function<void(bool)> busyNoticeWindow_;
    std::function<void(const QUrl&)> openFile_;
    SavePathChooser chooseSavePath_;
    std::shared_ptr<LeastProgress> leastWindow_; // while a least reduction runs
    bool zhuijia_ = false;                       // the last answer to the 追加 question, its next default
};

} // namespace cq::ui::logcmd
