#include "WorkerThreads.h"

namespace cq::history {

// Nothing to prepare here.
void PrepareWorkerThreads()
{
}

} // namespace cq::history
