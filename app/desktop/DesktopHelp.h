#pragma once
#include "help/ProgramHelp.h"

namespace cq::desktop {

// The desktop program's help table.
const help::ProgramHelp& DesktopHelp();

} // namespace cq::desktop
