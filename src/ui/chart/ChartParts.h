#pragma once
#include <QLabel>

// The small controls that live on the chart canvas.
namespace cq::ui::chart {

// A label that reports a click (press and release inside it).
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// A transparent strip at an edge of the viewport; resting the mouse on it
// scrolls the chart.
class ScrollStrip : public QLabel {
    Q_OBJECT
public:
    explicit ScrollStrip(QWidget* parent = nullptr);

Q_SIGNALS:
    void hovered();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

// The gold frame of the keyboard's focus over the whole viewport, shown while
// the canvas under it has the focus; clicks and the pointer pass through.
class FocusMark : public QWidget {
    Q_OBJECT
public:
    // Follows the focus of `watched`, over the whole of the parent.
    FocusMark(QWidget* watched, QWidget* parent);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* watched_;
};

// The cursors shown over the left and the right scroll strip.
QCursor LeftScrollCursor();
QCursor RightScrollCursor();

} // namespace cq::ui::chart
