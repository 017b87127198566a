#pragma once
// What the Go benchmark and the pictures share: the real program started
// offline on a fresh data folder, questions answered without a window, and
// settings that let every ticket pass.
#include "core/FilterSettings.h"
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

inline void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Yes and OK to everything; every text is handed to the observer first.
class AnsweringPrompt : public ui::PromptService {
public:
    std::function<void(const QString&)> observer;
    ui::PromptAnswer ask(QWidget*, const QString&, const QString& text, ui::PromptButtons buttons,
                         ui::PromptIcon) override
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

// Every slot of every kind allowed, no number marks, no zones.
inline void AllowEverything(FilterSettings& s)
{
    ApplyFixedBands(s.params);
    for (int k = 1; k <= ParamKindCount; ++k) {
        for (int i = 1; i <= KindSlotCount(k); ++i)
            s.params.kind[k].slot[i].selected = true;
    }
    // One zone holding every number: each ticket has all seven numbers in it.
    for (auto& mark : s.marks.number)
        mark = NumberMark{U'A', U' '};
    RecomputeZoneEnabled(s.marks, s.zones);
    // The zone chart may turn zones on again for the period: every count is allowed.
    for (int z = 1; z <= ZoneCount; ++z) {
        for (int i = 1; i <= SlotCount; ++i)
            s.zones.zone[z].slot[i].selected = true;
    }
}

} // namespace cq::bench
