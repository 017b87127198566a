#include "ToolTipLook.h"

#include <QToolTip>

namespace cq::ui {

QPalette ToolTipPalette()
{
    QPalette palette = QToolTip::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 220));
        palette.setColor(group, QPalette::ToolTipText, QColor(16, 16, 16));
        // The window roles too: a tooltip under a style sheet paints with them.
        palette.setColor(group, QPalette::Window, QColor(255, 255, 220));
        palette.setColor(group, QPalette::WindowText, QColor(16, 16, 16));
    }
    return palette;
}

void ApplyToolTipLook()
{
    QToolTip::setPalette(ToolTipPalette());
}

} // namespace cq::ui
