#pragma once
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

// The start-up window's picture and its three progress pictures.
namespace cq::ui::art {

enum class SplashTip { StorePreparing, Linking, FetchFailed };

QSize SplashPictureSize();
void PaintSplash(QPainter& p, const QRectF& box);
QPixmap SplashPixmap();

// The progress pictures are sized to sit inside the splash below its
// horizon, at 0.15 of its width and 0.73 of its height.
QSize SplashTipSize();
// text, when given, replaces the tip's own words.
void PaintSplashTip(QPainter& p, const QRectF& box, SplashTip tip, const QString& text = {});
QPixmap SplashTipPixmap(SplashTip tip);

// The words each progress picture carries.
QString SplashTipText(SplashTip tip);

} // namespace cq::ui::art
