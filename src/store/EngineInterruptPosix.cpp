// The engine here is the system's SQLite, the library the Qt driver loads too.
#include "StatementStop.h"

#include <sqlite3.h>

namespace cq::store {

bool InterruptEngine(void* handle)
{
    sqlite3_interrupt(static_cast<sqlite3*>(handle));
    return true;
}

} // namespace cq::store
