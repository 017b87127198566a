#pragma once
#include "ui/art/SegmentArt.h"

#include <QList>
#include <QWidget>

namespace cq::ui {

// Shows a non-negative integer as seven-segment digits: right-aligned in a
// fixed number of places, zero-padded to a minimum width, unused places
// showing an unlit digit. The number of places, the digit size and the
// minimum width are fixed when the control is made.
class LedNumberCTL : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)
public:
    struct Design {
        int ledLen = 1;          // places, 1..10
        bool largeDigits = false; // LEDstyle
        int showBit = 0;          // minimum number of digits
    };

    // One small place showing 8.
    explicit LedNumberCTL(QWidget* parent = nullptr);
    LedNumberCTL(const Design& design, int value, QWidget* parent = nullptr);

    int value() const { return value_; }
    void setValue(int value);

    int ledLen() const { return design_.ledLen; }
    bool ledStyle() const { return design_.largeDigits; }
    int showBit() const { return design_.showBit; }

    // What each place shows, left to right: 0..9, or art::UnlitDigit.
    QList<int> shownGlyphs() const { return glyphs_; }

    void Refresh() { update(); }

Q_SIGNALS:
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layOut();
    QRectF placeRect(int place) const;

    Design design_;
    int value_ = 8;
    QList<int> glyphs_;
};

} // namespace cq::ui
