/*
 * Paints a shaded red or blue ball with its number in layers: a radial-gradient body, light
 * bounced from below clipped to the ball, a specular highlight, then the number over a soft
 * shadow. BallPixmap renders one ball onto a transparent square pixmap of the given diameter.
 */
#include "Art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace cq::ui::art {

void PaintBall(QPainter& p, const QRectF& box, bool red, int number)
{
    // One pixel less keeps the antialiased edge inside the box. A 2x2 box gives d=1 and draws
    // nothing.
    const double d = qMin(box.width(), box.height()) - 1.0;
    if (d <= 1)
        return;
    const QRectF ball(box.center().x() - d / 2, box.center().y() - d / 2, d, d);
    const QColor base = red ? QColor(214, 24, 36) : QColor(22, 84, 214);
    const QColor deep = red ? QColor(96, 4, 12) : QColor(6, 22, 92);
    const QColor lit = red ? QColor(255, 138, 128) : QColor(128, 190, 255);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);

    // Body: lit from the upper left, dark at the far rim.
    QRadialGradient body(ball.center(), d * 0.62, ball.topLeft() + QPointF(d * 0.34, d * 0.28));
    body.setColorAt(0.0, lit);
    body.setColorAt(0.42, base);
    body.setColorAt(0.86, base.darker(150));
    body.setColorAt(1.0, deep);
    p.setBrush(body);
    p.drawEllipse(ball);

    // Light bounced back from below.
    QRadialGradient bounce(ball.center() + QPointF(0, d * 0.46), d * 0.42);
    QColor rim = lit;
    rim.setAlpha(110);
    bounce.setColorAt(0, rim);
    bounce.setColorAt(1, Qt::transparent);
    QPainterPath clip;
    clip.addEllipse(ball);
    // The bounce ellipse reaches 0.76 d below the centre, past the 0.5 d radius, so it is clipped
    // to the ball.
    p.setClipPath(clip);
    p.setBrush(bounce);
    p.drawEllipse(ball.center() + QPointF(0, d * 0.46), d * 0.42, d * 0.3);
    p.setClipping(false);

    // Specular highlight.
    QRadialGradient shine(ball.topLeft() + QPointF(d * 0.36, d * 0.24), d * 0.26);
    shine.setColorAt(0, QColor(255, 255, 255, 210));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QRectF(ball.left() + d * 0.14, ball.top() + d * 0.07, d * 0.46, d * 0.32));

    // The number, with a soft shadow so it reads on the light side too.
    QFont font = p.font();
    font.setBold(true);
    // The font is 46% of the diameter with at least 6 px: d=39 gives 17 px, d=10 gives 6 px.
    font.setPixelSize(qMax(6, int(d * 0.46)));
    font.setLetterSpacing(QFont::PercentageSpacing, 94);
    p.setFont(font);
    // The number is zero-padded to two digits, so 7 shows as "07".
    const QString text = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    const QRectF textBox = ball.adjusted(0, d * 0.02, 0, d * 0.02);
    p.setPen(QColor(0, 0, 0, 120));
    // The shadow is offset by d/40, at least 0.6 px; d=39 gives about 0.98 px.
    p.drawText(textBox.translated(qMax(0.6, d / 40), qMax(0.6, d / 40)), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(textBox, Qt::AlignCenter, text);
    p.restore();
}

QPixmap BallPixmap(bool red, int number, int diameter)
{
    QPixmap pixmap(diameter, diameter);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintBall(p, QRectF(0, 0, diameter, diameter), red, number);
    return pixmap;
}

} // namespace cq::ui::art
