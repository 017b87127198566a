/*
 * Paints the start-up picture in a fixed 480 × 300 design space, which PaintSplash scales into
 * whatever box it is given. The picture is built from a sky gradient, stars, a crescent moon, a
 * planet's rim, glowing title text, a row of balls and a silver frame. The progress tips are
 * separate rounded panels, each with a badge for its state and one line of text; when no text is
 * passed, the line falls back to SplashTipText. Each painting routine saves and restores the
 * painter, and the pixmap helpers render at their natural sizes.
 */
#include "SplashArt.h"

#include "Art.h"
#include "NightSky.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace cq::ui::art {

namespace {

constexpr double Width = 480;
constexpr double Height = 300;

void PaintMoon(QPainter& p, QPointF c, double r)
{
    // PaintSplash has turned the pen off, so the halo and the crescent are drawn without outlines.
    QRadialGradient halo(c, r * 2.4);
    halo.setColorAt(0, QColor(190, 225, 255, 90));
    halo.setColorAt(1, Qt::transparent);
    p.setBrush(halo);
    p.drawEllipse(c, r * 2.4, r * 2.4);
    QPainterPath disc;
    disc.addEllipse(c, r, r);
    QPainterPath bite;
    // The crescent is the disc minus a 0.9 r disc shifted right and up. At r = 30 the bite is
    // centred 12.6 right of and 8.4 above the moon, with radius 27.
    bite.addEllipse(c + QPointF(r * 0.42, -r * 0.28), r * 0.9, r * 0.9);
    QLinearGradient silver(c - QPointF(r, r), c + QPointF(r, r));
    silver.setColorAt(0, QColor(250, 252, 255));
    silver.setColorAt(1, sky::Silver);
    p.setBrush(silver);
    p.drawPath(disc.subtracted(bite));
}

void PaintHorizon(QPainter& p)
{
    // A planet's rim: its top is at y = 204 and it stays above y = 219.
    const QRectF planet(240 - 900, 204, 1800, 800);
    QRadialGradient atmosphere(QPointF(240, 204 + 400), 920);
    atmosphere.setColorAt(0.86, Qt::transparent);
    atmosphere.setColorAt(0.885, QColor(120, 190, 255, 90));
    atmosphere.setColorAt(1, Qt::transparent);
    p.setBrush(atmosphere);
    p.drawRect(QRectF(0, 120, Width, Height - 120));
    QLinearGradient ground(0, 204, 0, Height);
    ground.setColorAt(0, QColor(10, 22, 52));
    ground.setColorAt(1, QColor(3, 8, 22));
    p.setBrush(ground);
    p.setPen(QPen(QColor(170, 215, 255), 1.2));
    p.drawEllipse(planet);
    // The pen is reset so later drawing in PaintSplash starts without an outline.
    p.setPen(Qt::NoPen);
}

} // namespace

QSize SplashPictureSize()
{
    return {int(Width), int(Height)};
}

void PaintSplash(QPainter& p, const QRectF& box)
{
    p.save();
    p.translate(box.topLeft());
    // The scale is not uniform, so a box of another aspect ratio stretches the picture, text
    // included.
    p.scale(box.width() / Width, box.height() / Height);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);

    QLinearGradient skyFill(0, 0, 0, Height);
    skyFill.setColorAt(0, sky::Zenith);
    skyFill.setColorAt(0.45, sky::Night);
    skyFill.setColorAt(0.7, sky::Dusk);
    skyFill.setColorAt(1, sky::Horizon);
    p.fillRect(QRectF(0, 0, Width, Height), skyFill);
    PaintStars(p, QRectF(0, 0, Width, 210), 2005, 1.8);
    PaintMoon(p, QPointF(396, 74), 30);
    PaintHorizon(p);

    // Title with a soft glow behind silver letters.
    QFont title = p.font();
    title.setBold(true);
    title.setPixelSize(76);
    title.setLetterSpacing(QFont::PercentageSpacing, 108);
    p.setFont(title);
    const QRectF titleBox(64, 22, 260, 100);
    // Three offsets (1.5, 2.5 and 3.5) in four directions give twelve faint copies, whose alpha
    // builds up near the letters.
    for (int i = 0; i < 3; ++i) {
        QColor glow = sky::Ice;
        glow.setAlpha(34);
        p.setPen(glow);
        const double d = 1.5 + i;
        for (QPointF o : {QPointF(-d, 0), QPointF(d, 0), QPointF(0, -d), QPointF(0, d)})
            p.drawText(titleBox.translated(o), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("澄穹"));
    }
    QLinearGradient silver(0, titleBox.top() + 18, 0, titleBox.bottom() - 14);
    silver.setColorAt(0, QColor(255, 255, 255));
    silver.setColorAt(0.55, sky::Silver);
    silver.setColorAt(1, QColor(150, 170, 205));
    // Text is drawn with the pen, so the gradient goes in as the pen's brush. It runs from y 40 to
    // 108 inside the 22–122 title box.
    p.setPen(QPen(QBrush(silver), 1));
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("澄穹"));

    QFont subtitle = p.font();
    subtitle.setBold(false);
    subtitle.setPixelSize(21);
    subtitle.setLetterSpacing(QFont::PercentageSpacing, 125);
    p.setFont(subtitle);
    p.setPen(sky::Ice);
    p.drawText(QRectF(70, 122, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("双色球分析"));

    // Six reds and a blue along the horizon.
    const int numbers[7] = {3, 9, 14, 21, 27, 33, 8};
    for (int i = 0; i < 7; ++i) {
        // Balls step 27 pixels from x 70, and the seventh gets 8 pixels more, landing at 240. The
        // third argument is true for the first six.
        const double x = 70 + i * 27 + (i == 6 ? 8 : 0);
        PaintBall(p, QRectF(x, 160, 24, 24), i < 6, numbers[i]);
    }

    QFont small = p.font();
    small.setPixelSize(11);
    small.setLetterSpacing(QFont::PercentageSpacing, 100);
    p.setFont(small);
    p.setPen(QColor(150, 170, 205));
    p.drawText(QRectF(14, 272, 240, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("岱川软件工作室出品"));
    p.drawText(QRectF(Width - 134, 272, 120, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("版本 1.0"));

    // Silver frame.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(sky::SilverDark, 1));
    // The half-pixel offset centres the one-pixel line on pixel rows and columns.
    p.drawRect(QRectF(0.5, 0.5, Width - 1, Height - 1));
    p.restore();
}

QPixmap SplashPixmap()
{
    QPixmap pixmap(SplashPictureSize());
    // No transparent fill is needed because the sky gradient covers the whole pixmap.
    QPainter p(&pixmap);
    PaintSplash(p, QRectF(QPointF(0, 0), SplashPictureSize()));
    return pixmap;
}

QSize SplashTipSize()
{
    return {336, 40};
}

QString SplashTipText(SplashTip tip)
{
    switch (tip) {
    case SplashTip::StorePreparing:
        return QStringLiteral("正在准备数据库，请稍候……");
    case SplashTip::Linking:
        return QStringLiteral("正在连接网络，更新开奖历史……");
    case SplashTip::FetchFailed:
        return QStringLiteral("开奖历史获取失败，使用本地数据");
    }
    // This is reached only for a value outside the three cases, and such a tip then carries no
    // words.
    return {};
}

void PaintSplashTip(QPainter& p, const QRectF& box, SplashTip tip, const QString& text)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Insetting by half a pixel keeps the one-pixel border crisp.
    const QRectF panel = box.adjusted(0.5, 0.5, -0.5, -0.5);
    const bool failed = tip == SplashTip::FetchFailed;
    p.setPen(QPen(failed ? QColor(255, 150, 140) : QColor(150, 200, 255, 200), 1));
    p.setBrush(QColor(4, 12, 32, 225));
    p.drawRoundedRect(panel, 8, 8);

    // Badge on the left: a store drum, a signal, or a warning.
    const QPointF c(panel.left() + 22, panel.center().y());
    p.setPen(Qt::NoPen);
    switch (tip) {
    case SplashTip::StorePreparing: {
        const QColor ink = sky::Ice;
        p.setPen(QPen(ink, 1.6));
        p.setBrush(QColor(40, 90, 160));
        // Disks are drawn bottom first, each as a rectangle for its lower half and then its top
        // ellipse, so each upper disk's rectangle covers the top of the one below.
        for (int i = 2; i >= 0; --i) {
            const QRectF disk(c.x() - 9, c.y() - 9 + i * 6, 18, 6);
            p.drawRect(QRectF(disk.left(), disk.center().y(), disk.width(), 6));
            p.drawEllipse(disk);
        }
        break;
    }
    case SplashTip::Linking: {
        p.setBrush(sky::Ice);
        p.drawEllipse(QPointF(c.x() - 7, c.y() + 7), 2.4, 2.4);
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 3; ++i) {
            QColor arc = sky::Ice;
            arc.setAlpha(255 - i * 40);
            p.setPen(QPen(arc, 2, Qt::SolidLine, Qt::RoundCap));
            const double r = i * 5.5;
            // Three quarter arcs (0° to 90°, the upper right) circle the dot at radii 5.5, 11 and
            // 16.5, fading from alpha 215 to 135.
            p.drawArc(QRectF(c.x() - 7 - r, c.y() + 7 - r, 2 * r, 2 * r), 0, 90 * 16);
        }
        break;
    }
    case SplashTip::FetchFailed: {
        QPainterPath warn;
        warn.moveTo(c.x(), c.y() - 10);
        warn.lineTo(c.x() + 11, c.y() + 9);
        warn.lineTo(c.x() - 11, c.y() + 9);
        warn.closeSubpath();
        p.setBrush(QColor(232, 70, 60));
        p.setPen(QPen(QColor(255, 200, 190), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(warn);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 2));
        p.drawPoint(QPointF(c.x(), c.y() + 6));
        break;
    }
    }

    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(failed ? QColor(255, 210, 200) : QColor(228, 240, 255));
    p.drawText(panel.adjusted(44, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter,
               text.isEmpty() ? SplashTipText(tip) : text);
    p.restore();
}

QPixmap SplashTipPixmap(SplashTip tip)
{
    QPixmap pixmap(SplashTipSize());
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    PaintSplashTip(p, QRectF(QPointF(0, 0), SplashTipSize()), tip);
    return pixmap;
}

} // namespace cq::ui::art
