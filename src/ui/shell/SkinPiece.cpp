#include "SkinPiece.h"

#include "WindowShape.h"

#include <QMouseEvent>
#include <QPainter>

namespace cq::ui {

SkinPiece::SkinPiece(art::SkinColumn column, int row, QWidget* parent) : QWidget(parent), column_(column), row_(row)
{
    // Painted whole, yet not marked opaque: the pieces cover the whole main
    // window, which would then never see a paint event of its own, and a
    // repaint of the window is what brings a lost progress window back
    // during a search.
    // Moves over the frame restore the command buttons' pictures.
    setMouseTracking(true);
}

QSize SkinPiece::sizeHint() const
{
    return art::SkinPieceSize(column_, row_);
}

void SkinPiece::setBodyBeside(const QRect& body)
{
    bodyBeside_ = body;
    update();
}

void SkinPiece::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    art::PaintSkinPiece(p, QRectF(rect()), column_, row_, QRectF(bodyBeside_.translated(-pos())));
}

void SkinPiece::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    StartSystemMove(window());
    Q_EMIT dragStarted();
}

} // namespace cq::ui
