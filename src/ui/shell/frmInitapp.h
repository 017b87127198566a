#pragma once
#include <QTimer>
#include <QWidget>

class QPushButton;

namespace cq::ui {

// The start-up window: the splash picture, a slot for a progress picture and
// the timer that loads the main window. It has no border, stays above other
// windows and sits in the middle of the screen. Its only input is the 取消
// button shown while the start-up update asks its sources.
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

    // The start-up update asks source position of count: the linking picture
    // says so ("正在从来源 2/4 取开奖数据…") and the 取消 button shows.
    void showSourceAsked(int position, int count);
    // The update is over (or cancelled): the button goes.
    void hideCancel();
    QString tipText() const;
    QPushButton* cancelButton() const { return cancel_; }

    // Starts the one-shot timer whose tick asks for the main window.
    void startLoadTimer();
    bool loadTimerActive() const { return timer_.isActive(); }

Q_SIGNALS:
    // The timer ticked (it is already off): load the main window now.
    void loadMainWindow();
    // 取消 was pressed: the start-up update is to stop.
    void cancelRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void centreOnScreen();

    Tip tip_ = Tip::None;
    QString tipText_; // replaces the tip's own words when set
    QPushButton* cancel_ = nullptr;
    QTimer timer_;
};

} // namespace cq::ui
