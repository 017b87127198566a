#include "HomeFolder.h"

namespace cq::help {

// On Windows the default data folder lies in the user's profile (the
// roaming application data, which the system gives every user who can log
// in), never under HOME; there is nothing to check.
std::string NoHomeMessage(std::string_view, Language)
{
    return {};
}

} // namespace cq::help
