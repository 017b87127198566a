// GoogleTest main for widget tests: a QApplication on the offscreen platform.
#include <QApplication>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A temporary folder of this test's own: tests that run side by side
    // never share the program's work files (the export file, for one).
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("chengqiong-tests"));
    QApplication::setApplicationName(QStringLiteral("chengqiong-tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
