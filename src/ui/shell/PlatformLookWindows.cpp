#include "PlatformLook.h"

#include <QApplication>
#include <QFont>

namespace cq::ui {

// Windows: the Chinese interface font, Microsoft YaHei UI where the system
// has it, else SimSun (every Chinese Windows has one of them); the size stays
// the system's. High-DPI screens need nothing here: Qt declares the program
// aware of each monitor's scale and scales the windows itself.
void ApplyPlatformLook()
{
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Microsoft YaHei UI"), QStringLiteral("SimSun")});
    QApplication::setFont(font);
}

} // namespace cq::ui
