#pragma once
#include <QRectF>
#include <QSize>

namespace cq::ui {

// The windows' measures are kept in twips, as their layouts were drawn:
// fifteen to a pixel at the 96-dpi design size.
inline constexpr int TwipsPerPixel = 15;

// Whole pixels, rounded to the nearest.
constexpr int TwipsToPixels(int twips)
{
    return twips >= 0 ? (twips + TwipsPerPixel / 2) / TwipsPerPixel : -((-twips + TwipsPerPixel / 2) / TwipsPerPixel);
}
// Fractions of a pixel, for drawing.
constexpr double TwipsToPixelsF(double twips)
{
    return twips / TwipsPerPixel;
}
constexpr QSize TwipsSize(int width, int height)
{
    return QSize(TwipsToPixels(width), TwipsToPixels(height));
}
inline QRectF TwipsRect(double left, double top, double width, double height)
{
    return QRectF(TwipsToPixelsF(left), TwipsToPixelsF(top), TwipsToPixelsF(width), TwipsToPixelsF(height));
}
// Pixels back to twips.
constexpr int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

} // namespace cq::ui
