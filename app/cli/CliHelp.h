#pragma once
#include "help/ProgramHelp.h"

namespace cq::cli {

// chengqiong-cli's help table: every command with its arguments and texts.
const help::ProgramHelp& CliHelp();

} // namespace cq::cli
