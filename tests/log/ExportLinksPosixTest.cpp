// The export over a symbolic link planted at the target: the link is replaced,
// never followed. (Windows makes shortcuts, not links, of QFile::link.)
#include "TestSupport.h"

#include "log/LogExport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace cq;
using namespace cq::test;

TEST(ExportLogText, FileReplacedWholeAndLinksNotFollowed)
{
    ScratchStore scratch;
    store::Store& s = scratch.open();
    // IDs run from 99 down to 88 and 序号 from 12 down to 1. The sixth front is i+5, so 序号 1 ends in
    // 06 and 序号 12 in 17.
    for (int i = 12; i >= 1; --i) // written out of 序号 order: the export sorts
        Sql(s.main(), QStringLiteral("INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球) "
                                     "VALUES (?,?,2005,1,2,3,4,5,?,7)"),
            {100 - i, i, i + 5});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    const QString victim = dir.filePath(QStringLiteral("victim.txt"));
    QFile v(victim);
    ASSERT_TRUE(v.open(QIODevice::WriteOnly));
    v.write("keep me");
    v.close();
    // The export target is a symbolic link pointing at victim.
    ASSERT_TRUE(QFile::link(victim, path));

    ExportOptions options;
    options.separator = true;
    const auto run = log::ExportLogText(s, 2005, options, path);
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_EQ(run.rows, 12);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Twelve rows, a blank line after each of the first two groups of five, the final empty line,
    // and the empty piece after the last '\n'.
    ASSERT_EQ(lines.size(), 12 + 2 + 1 + 1);
    EXPECT_EQ(lines[0], QByteArray("01 02 03 04 05 06+07\r"));
    EXPECT_EQ(lines[5], QByteArray("\r"));
    // Index 13 is the twelfth row, 序号 12, whose sixth front is 12+5.
    EXPECT_EQ(lines[13], QByteArray("01 02 03 04 05 17+07\r"));
    EXPECT_EQ(lines[14], QByteArray("\r")) << "the final empty line";
    QFile check(victim);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    // victim keeps its original bytes after the export.
    EXPECT_EQ(check.readAll(), QByteArray("keep me"));

    const auto none = log::ExportLogText(s, 2006, options, path);
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.rows, 0);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("\r\n")) << "replaced: one empty line";

    // When the target's directory does not exist, the export fails.
    EXPECT_FALSE(log::ExportLogText(s, 2005, options, dir.filePath(QStringLiteral("absent/dir/x.txt"))).ok);
    EXPECT_TRUE(log::DefaultExportPath().endsWith(QStringLiteral("/kelmarvut90.txt")));
}
