/*
 * Builds a title band: a fixed-height label filled with the given colour, with white bold 14-pixel
 * text. A left-button press on it starts a move of its whole window.
 */
#include "DialogBand.h"

#include "ui/shell/WindowShape.h"

#include <QMouseEvent>

namespace cq::ui::logcmd {

namespace {
constexpr int BandHeight = 26;
}

DialogBand::DialogBand(const QString& text, QColor colour, QWidget* parent) : QLabel(text, parent)
{
    setObjectName(QStringLiteral("TitleBand"));
    setAlignment(Qt::AlignCenter);
    setFixedHeight(BandHeight);
    // Without auto-fill the palette's Window colour would not be painted, and the band would show
    // its parent's background.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(14);
    setFont(f);
}

void DialogBand::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        StartSystemMove(window());
    // The press still reaches QLabel after the move is started.
    QLabel::mousePressEvent(event);
}

} // namespace cq::ui::logcmd
