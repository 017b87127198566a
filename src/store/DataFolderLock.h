#pragma once
#include <QString>

namespace cq::store {

// The lock that keeps a second program out of a data folder. It is an
// advisory lock on an open file (flock; LockFileEx on Windows), so the system
// drops it the moment its holder ends, however it ends: a crashed program
// never locks a folder, and a left-over, empty or garbage lock file means
// nothing. DataFolderLockPosix.cpp and DataFolderLockWindows.cpp hold the
// two.
class DataFolderLock {
public:
    enum class Outcome {
        Locked,  // this program holds the folder
        InUse,   // another program holds it
        Failed,  // the lock file cannot be used; reason() says why
    };

    explicit DataFolderLock(QString path);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome tryLock();
    QString reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
    int fd_ = -1;
};

} // namespace cq::store
