// The Qt driver carries its own copy of SQLite here, out of reach: a statement
// runs to its end.
#include "StatementStop.h"

namespace cq::store {

bool InterruptEngine(void*)
{
    return false;
}

} // namespace cq::store
