#pragma once
#include <QTimer>
#include <QWidget>

namespace cq::ui {

// The start-up window: the splash picture, a slot for a progress picture and
// the timer that loads the main window. It has no border, stays above other
// windows, sits in the middle of the screen and takes no input.
class frmInitapp : public QWidget {
    Q_OBJECT
public:
    enum class Tip { None, StorePreparing, Linking, FetchFailed };
    static constexpr int LoadDelayMs = 500;

    explicit frmInitapp(QWidget* parent = nullptr);

    // Shows a progress picture (or none) and paints it at once, so it is seen
    // even while the caller keeps the event loop busy.
    void showTip(Tip tip);
    Tip tip() const { return tip_; }
    // Where progress pictures go: 0.15 of the width, 0.73 of the height.
    QRect tipRect() const;

    // Starts the one-shot timer whose tick asks for the main window.
    void startLoadTimer();
    bool loadTimerActive() const { return timer_.isActive(); }

Q_SIGNALS:
    // The timer ticked (it is already off): load the main window now.
    void loadMainWindow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    Tip tip_ = Tip::None;
    QTimer timer_;
};

} // namespace cq::ui
