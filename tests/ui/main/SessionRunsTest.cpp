// The run gate: one run at a time, except that reading what a view shows
// gives way to any command started meanwhile.
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "ui/Session.h"
#include "ui/StoreWork.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>

using namespace cq;
using namespace cq::test;
using SessionRun = ui::Session::Run;

namespace {

// Work that runs until it is told to stop (or released).
struct Waiting {
    std::atomic<bool> release{false};
    std::atomic<bool> stopSeen{false};
    // The work polls every millisecond until it is released or the run is told to stop, then
    // records whether a stop was asked for.
    std::function<void(const ui::WorkContext&)> work()
    {
        return [this](const ui::WorkContext& w) {
            while (!release && !w.stopWanted())
                QThread::msleep(1);
            stopSeen = w.stopWanted();
        };
    }
};

TEST(RunGate, OnlyAViewsReadingGivesWayToARunStartedAfterIt)
{
    ScratchStore scratch;
    ScriptedPrompt prompts;
    ui::Session session(scratch.open(), prompts);
    // Only ShowLog gives way to a later Check; every other first run makes that second start fail.
    const struct {
        SessionRun first;
        bool givesWay;
    } cases[] = {{SessionRun::ShowLog, true}, {SessionRun::Check, false}, {SessionRun::DeleteLog, false}, {SessionRun::Rebuild, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        Waiting first, second;
        std::optional<QString> firstEnd;
        bool secondEnded = false;
        ASSERT_TRUE(session.runJob(c.first, nullptr, first.work(), [&](const QString& f) { firstEnd = f; }));
        const bool began = session.runJob(SessionRun::Check, nullptr, second.work(), [&](const QString&) { secondEnded = true; });
        EXPECT_EQ(began, c.givesWay);
        if (c.givesWay) {
            // stopSeen is already set when runJob returns, so starting the second run stopped the
            // first and waited for it.
            EXPECT_TRUE(first.stopSeen) << "stopped and waited for";
            EXPECT_EQ(session.run(), SessionRun::Check);
            EXPECT_TRUE(session.windowHold().held()) << "held throughout";
            EXPECT_FALSE(firstEnd.has_value()) << "its end is told after the call";
            ASSERT_TRUE(QTest::qWaitFor([&] { return firstEnd.has_value(); }, 5'000));
            // A run stopped in this way ends with an empty string.
            EXPECT_EQ(*firstEnd, QString());
            EXPECT_EQ(session.run(), SessionRun::Check) << "while the new run goes on";
            second.release = true;
            ASSERT_TRUE(QTest::qWaitFor([&] { return secondEnded; }, 5'000));
        } else {
            EXPECT_EQ(session.run(), c.first);
            first.release = true;
            ASSERT_TRUE(QTest::qWaitFor([&] { return firstEnd.has_value(); }, 5'000));
            // A refused start neither stops the running job nor runs its own work or end callback.
            EXPECT_FALSE(first.stopSeen);
            EXPECT_FALSE(secondEnded);
        }
        // Both outcomes must leave the gate empty and the window no longer held.
        EXPECT_EQ(session.run(), SessionRun::None);
        EXPECT_FALSE(session.windowHold().held());
    }
}

} // namespace
