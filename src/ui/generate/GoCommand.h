#pragma once
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>

class QWidget;

namespace cq::log {
struct GenerationRun;
}

namespace cq::ui {

class FormOption;
class SelectionPanel;
class Session;
class cSysTray_ro;
class frmTipBusy;
class frmTip_ro;
namespace chart { class ChartArea; }
namespace grid { class GridPanel; }

// The Go command of the main window: asks for the mode (FormOption), then
// either searches the whole ticket space with the progress window up, or
// writes every combination of the ticked numbers under the busy notice, and
// shows the period's log.
class GoCommand : public QObject {
    Q_OBJECT
public:
    struct Parts {
        QWidget* mainWindow = nullptr;
        SelectionPanel* panel = nullptr;
        grid::GridPanel* grid = nullptr;
        chart::ChartArea* chart = nullptr;
        frmTipBusy* busy = nullptr;
        cSysTray_ro* tray = nullptr;
    };

    static inline const QString ExistingRowsQuestion =
        QStringLiteral("该期数已有记录存在日志表中!要删除它吗？\n按'是',删除它;按'否'保留它!");
    static inline const QString LimitMessage =
        QStringLiteral("哇,已经超过50000注了!再选也没什么实际意义,不如缩小参数范围再重来^_^");

    GoCommand(Session& session, Parts parts, QObject* parent = nullptr);
    ~GoCommand() override;

    // The whole command, from the dialog to the log view. Returns at once:
    // the dialog's answer and the run's end come as events; finished tells
    // that the command is over.
    void Go();

    // Starts a search for the period with the progress window; when it ends
    // the window is hidden, the count told and the log shown. False when it
    // could not start.
    bool SearchTickets(int period);
    // Starts writing every combination of the ticked numbers for the period,
    // under the busy notice; the log is shown when it ends. False when
    // nothing could run.
    bool CombineSelected(int period);

    // The main window is closing: whatever runs is given up, nothing of it
    // is kept or shown, the dialog goes.
    void abandon();

    // From the release of Go until the command is over.
    bool running() const { return running_; }
    frmTip_ro* progressWindow() const { return progress_.get(); }
    // The dialog while Go waits for its answer, else nullptr.
    FormOption* formOption() const { return form_.get(); }
    // The counter of the last search as its progress window last showed it.
    std::int32_t lastCount() const { return lastCount_; }

Q_SIGNALS:
    // The dialog is up and waits for an answer.
    void formOptionShown(FormOption* form);
    // The search served its events; written counts the rows so far.
    void searchProgress(std::int32_t written);
    // Go has finished, whatever the mode.
    void finished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answered(int mode);
    // The period's rows already in the log: the question when there are some.
    bool deleteExistingRows(int period);
    void showLog(int period);
    void showProgressAgain();
    void searchEnded(int period, const log::GenerationRun& run, const QString& failure);
    void combineEnded(int period, const log::GenerationRun& run, const QString& failure);
    void end();

    Session& session_;
    Parts parts_;
    std::unique_ptr<frmTip_ro> progress_;
    std::unique_ptr<FormOption> form_; // while Go waits for its answer
    bool running_ = false;
    bool abandoned_ = false; // the main window closed: nothing more is shown
    // Read by the run on its worker: the window closed, nothing of the run is kept.
    std::shared_ptr<std::atomic<bool>> abandon_ = std::make_shared<std::atomic<bool>>(false);
    std::int32_t lastCount_ = 0;
};

} // namespace cq::ui
