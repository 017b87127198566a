#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QLineEdit;

namespace cq::ui {

// The progress window of a search: the counter of kept tickets, a strip
// with a moving picture, and the labels "停止" (stop the search) and "隐藏"
// (hide the program to the tray while it goes on). The main window is held
// by the search's run meanwhile, never by this window's activation.
class frmTip_ro : public QWidget {
    Q_OBJECT
public:
    static inline const QColor LabelRest{0, 0, 128};
    static inline const QColor LabelHover{128, 0, 128};
    static constexpr int AnimateMs = 100;
    static constexpr int StepTwips = 100;

    struct Actions {
        std::function<bool()> searching; // the animation runs while this holds
        std::function<void()> stop;
        std::function<void()> hide;
    };

    frmTip_ro(QWidget* mainWindow, Actions actions);

    // The counter as seven digits, "0000000" at the start.
    void setCount(std::int32_t count);
    std::int32_t count() const;
    QString counterText() const;

    // Shows the moving picture and starts the 100 ms timer.
    void startAnimation();
    bool animating() const { return timer_.isActive(); }
    // One animation step: off once the search is over, else 100 twips to the
    // right, entering again from the left past the strip's end.
    void AnimateProgress();
    int pictureLeftTwips() const { return pictureLeft_; }
    QWidget* movingPicture() const;

    QLabel* stopLabel() const { return stop_; }
    QLabel* hideLabel() const { return hide_; }
    QLineEdit* counter() const { return counter_; }
    QWidget* strip() const { return strip_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void centreOverMain();
    void setLabelColours(QLabel* hovered);
    void placePicture();

    QPointer<QWidget> main_;
    Actions actions_;
    QLineEdit* counter_;
    QLabel* caption_;
    QWidget* strip_;
    QLabel* picture_;
    QLabel* stop_;
    QLabel* hide_;
    QTimer timer_;
    int pictureLeft_ = 0; // twips
};

} // namespace cq::ui
