// GoogleTest main with a Qt application object, for code that needs an event loop.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("chengqiong-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("chengqiong-tests"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
