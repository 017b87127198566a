#include "DisplayCheck.h"

namespace cq::desktop {

// Windows always has its one desktop, and Qt's windows platform draws on it;
// a platform the user names is left to Qt.
DisplayChoice ChooseDisplay(int, char*[], help::Language)
{
    return {};
}

} // namespace cq::desktop
