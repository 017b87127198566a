#pragma once
// The few file operations the store needs that each operating system does its
// own way. They are written once per system, in SystemFilesPosix.cpp and
// SystemFilesWindows.cpp (the build takes the one for its target), together
// with the system-bound parts of FileSafety.h: syncing, the private folder
// and files, the temporary folder, the folder's write check. The rest of the
// store is written once over these.
#include <QString>

namespace cq::store::system {

// Renames over an existing target in one step; false with errno set.
bool RenameOver(const QString& from, const QString& to);
// Flushes an open file (a C runtime descriptor, as QFile::handle gives) to disk.
bool SyncDescriptor(int descriptor);
// True when both names lead to the same file (a hard link, say).
bool SameFile(const QString& a, const QString& b);
// A second name for an existing file, without copying it; false when the
// file system cannot give one (the caller copies instead).
bool LinkFile(const QString& existing, const QString& newName);
// Gives `to` the access rights `from` has.
bool CopyAccess(const QString& from, const QString& to);
// True for the system's "over the disk quota" error (counted as a full disk).
bool IsQuotaError(int error);

} // namespace cq::store::system
