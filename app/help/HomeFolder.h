#pragma once
// The default data folder lies in the user's home folder. Without a usable
// HOME there is none, and the programs say so rather than lay a data folder
// down at the root or make up a home.
#include "ProgramHelp.h"

#include <string>
#include <string_view>

namespace cq::help {

// Empty when HOME names an existing folder by an absolute path; otherwise the
// one line (ending with a newline) the program prints before it exits with 1.
std::string NoHomeMessage(std::string_view program, Language language);

} // namespace cq::help
