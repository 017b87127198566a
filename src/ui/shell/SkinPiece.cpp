#include "SkinPiece.h"

#include "WindowShape.h"

#include <QMouseEvent>
#include <QPainter>

namespace cq::ui {

SkinPiece::SkinPiece(art::SkinColumn column, int row, QWidget* parent) : QWidget(parent), column_(column), row_(row)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves over the frame restore the command buttons' pictures.
    setMouseTracking(true);
}

QSize SkinPiece::sizeHint() const
{
    return art::SkinPieceSize(column_, row_);
}

void SkinPiece::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    art::PaintSkinPiece(p, QRectF(rect()), column_, row_);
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
