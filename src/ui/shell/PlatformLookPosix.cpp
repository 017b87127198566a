#include "PlatformLook.h"

namespace cq::ui {

// Linux desktops give a font with the Chinese texts through fontconfig (the
// package depends on one), and Qt scales for high-DPI screens by itself.
void ApplyPlatformLook()
{
}

} // namespace cq::ui
