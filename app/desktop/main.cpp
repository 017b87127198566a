// chengqiong: the desktop program.
#include "DesktopHelp.h"
#include "DisplayCheck.h"
#include "help/HomeFolder.h"
#include "history/WorkerThreads.h"
#include "store/GameChoice.h"
#include "store/Store.h"
#include "ui/PromptService.h"
#include "ui/art/AppIconArt.h"
#include "ui/main/Startup.h"
#include "ui/shell/PlatformLook.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <string>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// --help and --version are answered before QApplication exists, so they need
// neither a display nor the data folder. Returns true when one was answered.
bool answeredWithoutWindow(int argc, char* argv[])
{
    using namespace cq::help;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--data-dir") {
            ++i; // its folder may be called anything
            continue;
        }
        std::string text;
        if (arg == "--help" || arg == "-h")
            text = HelpText(cq::desktop::DesktopHelp(), LanguageFromEnvironment());
        else if (arg == "--version")
            text = VersionText(cq::desktop::DesktopHelp());
        else
            continue;
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    return false;
}

bool dataDirGiven(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--data-dir" || arg.starts_with("--data-dir="))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    if (answeredWithoutWindow(argc, argv))
        return 0;
    // Outside a desktop, or without a home for the default data folder: one
    // line, before Qt loads a platform.
    const cq::help::Language language = cq::help::LanguageFromEnvironment();
    const cq::desktop::DisplayChoice display = cq::desktop::ChooseDisplay(argc, argv, language);
    if (!display.failure.empty()) {
        std::fputs(display.failure.c_str(), stderr);
        return 1;
    }
    if (!dataDirGiven(argc, argv)) {
        const std::string noHome = cq::help::NoHomeMessage("chengqiong", language);
        if (!noHome.empty()) {
            std::fputs(noHome.c_str(), stderr);
            return 1;
        }
    }
    // The display found is the one Qt starts on.
    std::vector<char*> qtArgs(argv, argv + argc);
    std::string platformOption = "-platform";
    std::string platform = display.platform;
    if (!platform.empty()) {
        qtArgs.push_back(platformOption.data());
        qtArgs.push_back(platform.data());
    }
    int qtArgc = static_cast<int>(qtArgs.size());
    qtArgs.push_back(nullptr);

    cq::history::PrepareWorkerThreads();
    QApplication app(qtArgc, qtArgs.data());
    cq::ui::ApplyPlatformLook();
    // Every window, dialog and message box gets the program's icon unless it
    // sets its own.
    QApplication::setWindowIcon(cq::ui::art::AppIcon());
    QApplication::setOrganizationName(QStringLiteral("chengqiong"));
    QApplication::setApplicationName(QStringLiteral("chengqiong"));
    QApplication::setApplicationDisplayName(QStringLiteral("澄穹"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cn.chengqiong.Chengqiong"));
    QApplication::setQuitOnLastWindowClosed(false);

    // Standard buttons read 是/否/确定/取消.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    QCommandLineParser parser;
    const QCommandLineOption dataDir(QStringLiteral("data-dir"), QStringLiteral("数据文件夹"), QStringLiteral("DIR"));
    const QCommandLineOption offline(QStringLiteral("offline"), QStringLiteral("启动时不连接网络"));
    const QCommandLineOption game(QStringLiteral("game"), QStringLiteral("游戏：ssq 或 dlt"), QStringLiteral("GAME"));
    parser.addOption(dataDir);
    parser.addOption(offline);
    parser.addOption(game);
    parser.process(app);

    cq::ui::MessageBoxPrompt prompts;
    cq::ui::Startup::Options options;
    options.dataDir = parser.isSet(dataDir) ? parser.value(dataDir) : cq::store::Store::DefaultDataDir();
    options.online = !parser.isSet(offline);
    // The game asked for, else the one the folder's program had open last.
    if (parser.isSet(game)) {
        const QByteArray key = parser.value(game).toUtf8();
        options.game = cq::GameByKey(std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
        if (!options.game) {
            std::fputs(language == cq::help::Language::Chinese ? "chengqiong: --game 只能是 ssq 或 dlt\n"
                                                                : "chengqiong: --game must be ssq or dlt\n",
                       stderr);
            return 1;
        }
    } else {
        options.game = &cq::store::RememberedGame(options.dataDir);
    }
    cq::ui::Startup startup(options, prompts);
    QObject::connect(&startup, &cq::ui::Startup::finished, &app, [](int code) { QApplication::exit(code); });
    if (!startup.begin())
        return 1;
    const int code = QApplication::exec();
    // A job that did not stop in time is not waited for: the store's
    // transactions leave it as it was before the job, and the data folder's
    // lock goes with the process.
    if (startup.workLeftRunning())
        std::_Exit(code);
    return code;
}
