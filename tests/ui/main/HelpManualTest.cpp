#include "ui/main/HelpManual.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
} // namespace

// The manual the help button opens is the one in the source tree, and every
// picture it shows is written beside it as a picture that loads.
TEST(HelpManual, WrittenWithEveryPictureItShows)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString page = cq::ui::WriteHelpFolder(dir.path());
    ASSERT_FALSE(page.isEmpty());
    const QString html = ReadText(page);
    EXPECT_EQ(html, ReadText(QStringLiteral(CQ_SOURCE_DIR "/resources/help/index.html")));

    QSet<QString> shown;
    const QRegularExpression src(QStringLiteral("<img[^>]*\\ssrc=\"([^\"]+)\""));
    for (auto it = src.globalMatch(html); it.hasNext();) {
        const QString ref = it.next().captured(1);
        shown.insert(QFileInfo(ref).fileName());
        const QImage picture(QFileInfo(page).dir().filePath(ref));
        EXPECT_FALSE(picture.isNull()) << qPrintable(ref) << " does not load beside the manual";
        EXPECT_GE(picture.width(), 200) << qPrintable(ref);
    }
    EXPECT_GE(shown.size(), 8);

    // No picture is shipped that the manual does not show.
    const QStringList shipped =
        QDir(QStringLiteral(CQ_SOURCE_DIR "/resources/help/images")).entryList({QStringLiteral("*.png")}, QDir::Files);
    for (const QString& name : shipped)
        EXPECT_TRUE(shown.contains(name)) << qPrintable(name) << " is shipped but not shown";
}

TEST(HelpManual, NoFolderNoPage)
{
    EXPECT_TRUE(cq::ui::WriteHelpFolder(QString()).isEmpty());
}
