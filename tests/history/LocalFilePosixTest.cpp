// Local history files on a POSIX system: a pipe is never read (it would
// block), a file of /proc is read to its end although its size says 0, and a
// read that fails is told with its cause.
#include "history/MirrorFetch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace cq;

TEST(SourceFetch, PipesAreRefusedAndFilesOfProcReadToTheirEnd)
{
    QTemporaryDir tmp;
    const QString pipe = tmp.path() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const history::FetchResult fromPipe = history::FetchBytes(QUrl::fromLocalFile(pipe), 1'000);
    EXPECT_FALSE(fromPipe.ok);
    EXPECT_TRUE(fromPipe.error.contains(QStringLiteral("不是普通文件"))) << fromPipe.error.toStdString();

    // A file whose reading fails is told so, with the cause, never taken for
    // an empty one; a file of /proc, whose size says 0, is read to its end.
    const history::FetchResult fromMemory =
        history::FetchBytes(QUrl::fromLocalFile(QStringLiteral("/proc/self/mem")), 1'000);
    EXPECT_FALSE(fromMemory.ok);
    EXPECT_TRUE(fromMemory.error.contains(QStringLiteral("读取 /proc/self/mem 失败：读写出错")))
        << fromMemory.error.toStdString();
    const history::FetchResult fromStatus =
        history::FetchBytes(QUrl::fromLocalFile(QStringLiteral("/proc/self/status")), 1'000);
    ASSERT_TRUE(fromStatus.ok) << fromStatus.error.toStdString();
    EXPECT_TRUE(fromStatus.bytes.startsWith("Name:")) << fromStatus.bytes.left(40).toStdString();
}
