#pragma once
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "ui/Session.h"
#include "ui/main/Startup.h"
#include "ui/main/frmMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace cq::test {

// The real program started offline on a scratch copy of the shipped store,
// with every question answered by the script.
struct RunningProgram {
    ScratchStore scratch;
    ScriptedPrompt prompts;
    std::unique_ptr<ui::Startup> startup;
    int exitCode = -1;
    bool shown = false;

    // On the game's store (双色球's unless another is named).
    explicit RunningProgram(const Game& game = SsqGame())
    {
        ui::Startup::Options options{scratch.dataDir(), false, 0};
        options.game = &game;
        startup = std::make_unique<ui::Startup>(options, prompts);
        QObject::connect(startup.get(), &ui::Startup::finished, [this](int code) { exitCode = code; });
        QObject::connect(startup.get(), &ui::Startup::started, [this] { shown = true; });
        EXPECT_TRUE(startup->begin());
        // The start's last step runs on a worker.
        (void)QTest::qWaitFor([this] { return shown || exitCode >= 0; }, 10'000);
        EXPECT_TRUE(shown);
    }
    ui::frmMain& window() { return *startup->mainWindow(); }
    // Waits until no run of the session is in progress.
    void waitIdle()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !session().running(); }, 60'000)) << "the run never ended";
    }
    ui::Session& session() { return *startup->session(); }
};

} // namespace cq::test
