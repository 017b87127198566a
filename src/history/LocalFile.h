#pragma once
// Reading a history file given as a local path, the system's own way:
// LocalFilePosix.cpp here, LocalFileWindows.cpp on Windows.
#include "MirrorFetch.h"

namespace cq::history {

// Only a regular file is read (a pipe or a device would block or never end),
// and only up to the same size as a download. A failed read is told with its
// cause, never taken for an empty file.
FetchResult ReadLocalFile(const QString& path);

} // namespace cq::history
