#pragma once
#include <QColor>
#include <QLabel>

namespace cq::ui::logcmd {

// The coloured title band of a small dialog: white centred text. Dragging it
// moves the window, which may have no title bar of its own.
class DialogBand : public QLabel {
    Q_OBJECT
public:
    DialogBand(const QString& text, QColor colour, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace cq::ui::logcmd
