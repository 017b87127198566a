#pragma once
#include <QString>

namespace cq::store {

// Flushes a file's contents, or a folder's entries, to disk.
bool SyncFile(const QString& path);
bool SyncFolder(const QString& path);

// Renames over the target in one step and makes the change durable.
bool ReplaceFile(const QString& from, const QString& to);

// Copies to "<to>.part", syncs it, then renames it over the target: the target
// is always either the old file or a complete copy.
bool CopyFileAtomically(const QString& from, const QString& to);

// Writes the bytes to a new file beside the target and renames it over the
// target: readers never see half a file, and a link planted at the target is
// replaced, never followed.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The per-user private temporary folder (mode 0700, owned by this user, not a
// link), created when missing; ends with "/". Empty when it cannot be made safe.
QString TempDirPath();

} // namespace cq::store
