#pragma once
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

// The pictures of the main window's six command buttons, each in its normal,
// hover and pressed look.
namespace cq::ui::art {

enum class ButtonGlyph { Back, Forward, Go, ToTray, Help, Exit };
enum class ButtonLook { Normal, Hover, Pressed };

// Natural size in pixels: round buttons for the period steps and the bottom
// bar, a wide one for Go.
QSize ButtonPictureSize(ButtonGlyph glyph);

void PaintCommandButton(QPainter& p, const QRectF& box, ButtonGlyph glyph, ButtonLook look);

QPixmap ButtonPixmap(ButtonGlyph glyph, ButtonLook look);

} // namespace cq::ui::art
