#pragma once
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

namespace cq::ui {

class WindowHold;
class cSysTray_ro;

// What the busy notice reads when the program comes back from the tray.
struct RunningFlags {
    std::function<bool()> searching;      // a search run is in progress
    std::function<bool()> noticeWanted;   // a run that shows this notice is in progress
};

// The small dark-red notice that sits over the held main window while a
// long operation runs. Its text blinks every two seconds while it is the
// active window; a double-click hides the whole program to the tray while
// the operation goes on.
class frmTipBusy : public QWidget {
    Q_OBJECT
public:
    static const QString LongCaption;  // four ellipses
    static const QString ShortCaption; // two ellipses
    static const QString OverlayTip;
    static constexpr int BlinkMs = 2000;

    // hold: what keeps the main window from input while the notice is on.
    frmTipBusy(QWidget* mainWindow, cSysTray_ro* tray, RunningFlags flags, WindowHold& hold);

    // On: hold the main window and show the notice on top of it.
    // Off: hide the notice and let the main window go.
    void BusyNotice(bool on);
    // "停止" is offered only for an operation that a stop ends.
    void setStoppable(bool stoppable);

    // The tray icon's button-down (connected here, whatever the button): show
    // the main window again, then the search's progress window or this notice
    // if their work still runs.
    void ReturnFromTray();

    // "Busy" while the automatic online update runs, "Free" after it.
    QString tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    QString caption() const;
    // The game the notice works on, small in its upper corner.
    void setGameName(const QString& name);
    QLabel* gameLabel() const { return game_; }
    bool isBlinking() const { return blink_.isActive(); }
    QLabel* overlay() const { return overlay_; }
    // "停止" at the notice's right: asks the operation to stop.
    QLabel* stopLabel() const { return stop_; }

public Q_SLOTS:
    // One blink: swap the long and the short text.
    void blink();

Q_SIGNALS:
    // The tray return found a search running: its progress window should show.
    void searchProgressWanted();
    // "停止" was clicked: the operation under the notice is to stop.
    void stopRequested();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centreOverMain();
    void hideToTray();

    QPointer<QWidget> main_;
    QPointer<cSysTray_ro> tray_;
    RunningFlags flags_;
    WindowHold& hold_;
    QLabel* caption_;
    QLabel* overlay_;
    QLabel* stop_;
    QLabel* game_ = nullptr;
    QTimer blink_;
    QString tag_;
};

} // namespace cq::ui
