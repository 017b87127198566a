#pragma once
#include "ui/art/SkinArt.h"

#include <QWidget>

namespace cq::ui {

// One piece of the main window's picture frame. It paints its picture at
// whatever size it is given, and a left-button press on it starts moving
// the whole window.
class SkinPiece : public QWidget {
    Q_OBJECT
public:
    SkinPiece(art::SkinColumn column, int row, QWidget* parent = nullptr);

    art::SkinColumn column() const { return column_; }
    int row() const { return row_; }
    QSize sizeHint() const override;
    // For a piece of the right divider: where the right panel's body lies,
    // in the main window's coordinates (see art::PaintSkinPiece).
    void setBodyBeside(const QRect& body);

Q_SIGNALS:
    // A press that started a window move (or would have, where the platform
    // cannot move windows).
    void dragStarted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    art::SkinColumn column_;
    int row_;
    QRect bodyBeside_;
};

} // namespace cq::ui
