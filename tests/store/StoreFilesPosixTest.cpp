// What the store's files get from a POSIX system: modes that keep other users
// out, a read-only or full file system named as such, a linked store that
// stays linked through compaction.
#include "TestSupport.h"

#include "store/FileSafety.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "store/StoreHealth.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace cq;
using namespace cq::test;

namespace {
QString fileIn(const QString& dir, const QString& name)
{
    return dir + QLatin1Char('/') + name;
}

// Reads the permission bits with lstat, so a symbolic link reports its own mode rather than its
// target's. A failed call counts as a test failure, and the zeroed struct then gives 0.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

// A tmpfs mounted over a folder for the life of the object (root only).
class Mount {
public:
    // The folder is created first so the mount has a place. The mount runs only for an effective
    // root user, and dir_ is set only when mount exits with 0; mounted() and the destructor test
    // exactly that.
    Mount(const QString& dir, const QString& options)
    {
        QDir().mkpath(dir);
        if (::geteuid() == 0 && QProcess::execute(QStringLiteral("mount"),
                                                  {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                   options, QStringLiteral("tmpfs"), dir}) == 0)
            dir_ = dir;
    }
    ~Mount()
    {
        // A lazy unmount with -l detaches the file system even while a file in it is still open.
        if (!dir_.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), dir_});
    }
    bool mounted() const { return !dir_.isEmpty(); }
    // Runs without checking mounted() and ignores the exit status, so the test remounts only after
    // mounted() returned true.
    void remount(const QString& options)
    {
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,") + options, dir_});
    }

private:
    QString dir_;
};
} // namespace

TEST(TempDirPath, PrivateFolderOfThisUser)
{
    const QString dir = store::TempDirPath();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(dir.endsWith(QLatin1Char('/')));
    struct stat st {};
    // The path ends in a slash, so chopped(1) drops it and lstat sees the folder itself.
    ASSERT_EQ(::lstat(QFile::encodeName(dir.chopped(1)).constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(StoreFaults, AReadOnlyOrFullFolderIsNamedAsSuch)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/mnt");
    // An 8 MiB tmpfs fills quickly. Without root the mount fails and the test is skipped.
    Mount mount(dir, QStringLiteral("size=8m,mode=0700"));
    if (!mount.mounted())
        GTEST_SKIP() << "needs root to mount a small file system";
    {
        store::Store s(dir);
        ASSERT_TRUE(s.open({true})) << s.errorString().toStdString();
    }

    mount.remount(QStringLiteral("ro"));
    {
        store::Store s(dir);
        EXPECT_FALSE(s.open({true}));
        EXPECT_EQ(s.openError(), store::Store::OpenError::NotWritable);
        EXPECT_TRUE(s.errorString().contains(QStringLiteral("只读"))) << s.errorString().toStdString();
    }

    mount.remount(QStringLiteral("rw"));
    QFile filler(dir + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(64 * 1024, 'x');
    // Writes 64 KiB blocks until one is written short or a flush fails. An 8 MiB file system holds
    // at most 128 of them, so the loop stops by then.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    {
        store::Store s(dir);
        EXPECT_FALSE(s.open({true}));
        EXPECT_EQ(s.openError(), store::Store::OpenError::NotWritable);
        EXPECT_TRUE(s.errorString().contains(QStringLiteral("磁盘已满"))) << s.errorString().toStdString();
    }
    QFile::remove(dir + QStringLiteral("/filler"));
    store::Store s(dir);
    EXPECT_TRUE(s.open({true})) << "nothing was lost: " << s.errorString().toStdString();
}

TEST(StoreFaults, FilesArePrivateWhateverTheUmask)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/data");
    // A umask of 0 removes the process's own restriction, so the 0700 and 0600 modes can come only
    // from the store. The old mask is restored before the checks.
    const mode_t old = ::umask(0);
    {
        store::Store s(dir);
        EXPECT_TRUE(s.open({true}));
    }
    ::umask(old);
    EXPECT_EQ(modeOf(dir), 0700u);
    for (const QString& name : {store::MainStoreFile, store::StoreBackupFile, store::DistributionFile, store::LockFile})
        EXPECT_EQ(modeOf(fileIn(dir, name)), 0600u) << name.toStdString();
}

TEST(StoreFaults, CompactionKeepsAModeAndALinkedStore)
{
    ScratchStore scratch;
    const QString dir = scratch.dataDir();
    const QString storePath = fileIn(dir, store::MainStoreFile);
    QTemporaryDir elsewhere;
    const QString real = elsewhere.path() + QStringLiteral("/real.db");
    // The store is moved elsewhere, replaced by a symbolic link, and given mode 0640 instead of
    // 0600. A compaction that replaced the link or reset the mode would therefore show.
    ASSERT_TRUE(QFile::rename(storePath, real));
    ASSERT_TRUE(QFile::link(real, storePath));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);

    ASSERT_TRUE(store::CompactStore(storePath, fileIn(dir, store::StoreBackupFile), true));
    EXPECT_TRUE(QFileInfo(storePath).isSymLink());
    EXPECT_EQ(QFileInfo(storePath).symLinkTarget(), real);
    EXPECT_EQ(modeOf(real), 0640u);
    // An empty string means the compacted file at the link's target passed the check against the
    // main store's tables.
    EXPECT_EQ(store::StoreFileProblem(real, store::MainStoreTables()), QString());
}
