// The window's thread never waits for work in a loop of its own: no source
// serves events from inside a handler, and the one event loop of the sources
// is the fetch's, which runs on the update's worker thread.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(EventLoops, NoHandlerServesEventsOrRunsALoopOfItsOwn)
{
    const QRegularExpression served(QStringLiteral("processEvents|QEventLoop|sendPostedEvents"));
    // Blocks the worker that calls it, never the window's thread.
    const QString workerOnly = QStringLiteral("src/history/MirrorFetch.cpp");
    QStringList found;
    int files = 0;
    for (const QString& folder : {QStringLiteral("src"), QStringLiteral("app")}) {
        QDirIterator it(QStringLiteral(CQ_SOURCE_DIR "/") + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(QStringLiteral(CQ_SOURCE_DIR "/").size());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            const QString text = QString::fromUtf8(f.readAll());
            if (relative == workerOnly || !text.contains(served))
                continue;
            found << relative;
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found";
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char(' ')).toStdString();
}

} // namespace
