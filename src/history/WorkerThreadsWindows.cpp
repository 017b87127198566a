#include "WorkerThreads.h"

#include <QByteArray>
#include <QtGlobal>

namespace cq::history {

// Sources and the version check match regular expressions on worker threads.
// A compiled (JIT) pattern makes Qt keep a per-thread stack, and with MinGW's
// thread-local storage its clean-up reads through a stale pointer when such
// a thread ends, which brings the program down. Interpreted matching is quick
// enough for the short texts matched here, so the JIT is left off for the
// process unless the user set it.
void PrepareWorkerThreads()
{
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT"))
        qputenv("QT_ENABLE_REGEXP_JIT", QByteArrayLiteral("0"));
}

} // namespace cq::history
