// GoogleTest main with a Qt application object, for code that needs an event loop.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // A temporary folder of this test's own: tests that run side by side
    // never share the program's work files (the export file, for one).
    QTemporaryDir temp;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("chengqiong-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("chengqiong-tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
