#pragma once
// What the desktop program sets up for the system it runs on, once, right
// after the application object exists: PlatformLookPosix.cpp here,
// PlatformLookWindows.cpp on Windows.

namespace cq::ui {

void ApplyPlatformLook();

} // namespace cq::ui
