#include "Art.h"

#include <QPainter>
#include <QRadialGradient>

namespace cq::ui::art {

QPixmap BallPixmap(bool red, int number, int diameter)
{
    QPixmap pixmap(diameter, diameter);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = red ? QColor(220, 30, 40) : QColor(30, 80, 220);
    QRadialGradient g(diameter * 0.35, diameter * 0.3, diameter * 0.75);
    g.setColorAt(0, base.lighter(170));
    g.setColorAt(0.45, base);
    g.setColorAt(1, base.darker(170));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(0.5, 0.5, diameter - 1, diameter - 1));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(qMax(6, diameter * 45 / 100));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, diameter, diameter), Qt::AlignCenter, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    return pixmap;
}

} // namespace cq::ui::art
