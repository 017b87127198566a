// chengqiong: the desktop program.
#include "ui/PromptService.h"
#include "ui/main/Startup.h"
#include "store/Store.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("chengqiong"));
    QApplication::setApplicationName(QStringLiteral("chengqiong"));
    QApplication::setApplicationDisplayName(QStringLiteral("澄穹"));
    QApplication::setQuitOnLastWindowClosed(false);

    // Standard buttons read 是/否/确定/取消.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("数据文件夹"), QStringLiteral("DIR"));
    const QCommandLineOption offline(QStringLiteral("offline"), QStringLiteral("启动时不连接网络"));
    parser.addOption(dataDir);
    parser.addOption(offline);
    parser.process(app);

    cq::ui::MessageBoxPrompt prompts;
    cq::ui::Startup::Options options;
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir) : cq::store::Store::DefaultDataDir();
    options.online = !parser.isSet(offline);
    cq::ui::Startup startup(options, prompts);
    QObject::connect(&startup, &cq::ui::Startup::finished, &app, [](int code) { QApplication::exit(code); });
    if (!startup.begin())
        return 1;
    return QApplication::exec();
}
