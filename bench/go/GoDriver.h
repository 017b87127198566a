#pragma once
// What the Go benchmark and the pictures share: the real program started
// offline on a fresh data folder, questions answered without a window, and
// settings that let every ticket pass.
#include "PermissiveSettings.h"
#include "ScreenGrab.h"
#include "ui/PromptService.h"
#include "ui/Session.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace cq::bench {

using tools::Settle;

// Yes and OK to everything; every text is handed to the observer first.
class AnsweringPrompt : public ui::PromptService {
public:
    std::function<void(const QString&)> observer;
    ui::PromptAnswer ask(QWidget*, const QString&, const QString& text, ui::PromptButtons buttons, ui::PromptIcon,
                         std::optional<ui::PromptAnswer>) override
    {
        if (observer)
            observer(text);
        return buttons == ui::PromptButtons::YesNo || buttons == ui::PromptButtons::YesNoCancel ? ui::PromptAnswer::Yes
                                                                                                : ui::PromptAnswer::Ok;
    }
};

struct RunningProgram {
    QTemporaryDir dir;
    AnsweringPrompt prompts;
    std::unique_ptr<ui::Startup> startup;

    bool start()
    {
        startup = std::make_unique<ui::Startup>(ui::Startup::Options{dir.path() + QStringLiteral("/data"), false, 0},
                                                prompts);
        bool started = false;
        QObject::connect(startup.get(), &ui::Startup::started, [&] { started = true; });
        if (!startup->begin())
            return false;
        for (int i = 0; i < 500 && !started; ++i)
            Settle(20);
        return started;
    }
    ui::frmMain& main() const { return *startup->mainWindow(); }
    ui::Session& session() const { return *startup->session(); }
};

using test::AllowEverything;

} // namespace cq::bench
