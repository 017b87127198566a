#pragma once
#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>

class QWidget;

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

    // The whole command, from the dialog to the log view.
    void Go();

    // A search for the period with the progress window; returns the counter
    // as last shown. The window stays up; Go hides it.
    std::int32_t SearchTickets(int period);
    // Every combination of the ticked numbers for the period, under the busy
    // notice; returns the period's rows in the log afterwards (0 when
    // nothing could run).
    std::int32_t CombineSelected(int period);

    bool running() const { return running_; }
    frmTip_ro* progressWindow() const { return progress_.get(); }
    // The dialog while Go waits for its answer, else nullptr.
    FormOption* formOption() const { return form_; }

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
    // The period's rows already in the log: the question when there are some.
    bool deleteExistingRows(int period);
    void showLog(int period);
    void showProgressAgain();

    Session& session_;
    Parts parts_;
    std::unique_ptr<frmTip_ro> progress_;
    FormOption* form_ = nullptr; // lives on Go's stack while the dialog is up
    bool running_ = false;
    bool abandoned_ = false; // the main window closed: every run stops
    std::atomic<bool> stop_{false}; // read by the run on its thread
};

} // namespace cq::ui
