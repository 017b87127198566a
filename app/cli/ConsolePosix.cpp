#include "Console.h"

namespace cq::cli {

// A terminal here takes UTF-8 as it is.
void PrepareConsole()
{
}

} // namespace cq::cli
