#pragma once
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace cq::ui::art {

// A ball bearing its number ("01" … "33" red, "01" … "16" blue), drawn at
// the given diameter in device-independent pixels.
QPixmap BallPixmap(bool red, int number, int diameter);

// The same ball painted into any rectangle (the ball fills its shorter side).
void PaintBall(QPainter& p, const QRectF& box, bool red, int number);

} // namespace cq::ui::art
