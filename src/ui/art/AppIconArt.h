#pragma once
#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The program's icon: a red and a blue ball under a night sky.
namespace cq::ui::art {

void PaintAppIcon(QPainter& p, const QRectF& box);
QPixmap AppIconPixmap(int size);
// All the usual sizes from 16 to 256 pixels.
QIcon AppIcon();

} // namespace cq::ui::art
