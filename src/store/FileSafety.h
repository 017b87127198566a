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

// A one-line reason for a failed file operation on the path, in the user's
// words: permission, read-only file system, full disk, or the system's text.
QString FileErrorText(int error, const QString& path);

// Creates the folder (and missing parents) when it does not exist; a folder
// created here is private to this user (0700) whatever the umask. Empty on
// success, else the reason.
QString MakePrivateFolder(const QString& path);
// Restricts a file of the data folder to this user (0600); a link is followed,
// so a store that is a link keeps being one.
void MakePrivateFile(const QString& path);
// The reason the folder cannot take new files (read-only, no permission,
// a full disk), or empty when it can.
QString FolderWriteProblem(const QString& path);

// Removes the work files an earlier WriteFileAtomically to the same target
// left behind when it was killed.
void RemoveStaleWorkFiles(const QString& path);

// True when the path is, or resolves to (through links, or as another name of
// the same file), a file of the folder.
bool IsFileOfFolder(const QString& path, const QString& folder);

// The per-user private temporary folder (mode 0700, owned by this user, not a
// link), created when missing; ends with "/". Empty when it cannot be made safe.
QString TempDirPath();

} // namespace cq::store
