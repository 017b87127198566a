#pragma once
// Before Qt loads a platform: can a display be reached at all? Qt itself
// answers a missing display with a page of advice and an abort; the program
// answers with one line and exit status 1.
#include "help/ProgramHelp.h"

#include <string>

namespace cq::desktop {

struct DisplayChoice {
    // The platform to start Qt on ("xcb", "wayland"), or empty to leave the
    // choice the user made (QT_QPA_PLATFORM, -platform) to Qt.
    std::string platform;
    // When no display can be reached: the line to print (ending with a
    // newline) before exiting with 1. Empty otherwise.
    std::string failure;
};

// With no platform named, an X display is preferred (the program places its
// windows itself, which X allows and Wayland does not), then a Wayland
// display. A platform the user names is checked only when it is xcb or
// wayland; any other (offscreen, vnc …) is left to Qt.
DisplayChoice ChooseDisplay(int argc, char* argv[], help::Language language);

} // namespace cq::desktop
