#pragma once
#include "core/Game.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QThread;
class QUrl;

namespace cq::store { class Store; }

namespace cq::ui {

class PromptService;
class Session;
class frmInitapp;
class frmMain;

// Brings the program up: the component check, the splash window, and 500 ms
// later the main window's load steps in their fixed order (single instance,
// compaction with a fresh backup, the start-up update, settings, views, the
// distribution rebuild, the new-version check). A failure of a required step
// ends the program with its message; the update, the rebuild and the version
// check never stop the start. The update and the version check run on
// workers; the splash's 取消 stops the update. Closing the main window stops
// whatever runs and ends the program. The switch of game stops whatever runs,
// closes the session and its store and opens the other game's the same way,
// in the same place on the screen.
class Startup : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString dataDir;
        bool online = true;     // the start-up update and the new-version check
        int loadDelayMs = 500;  // splash to main window
        // The backup after the window is up and the compaction at the end
        // (false: both before the window, as long as the log makes them).
        bool upkeepLater = true;
        const Game* game = &SsqGame(); // the game whose store opens
    };

    // The game whose store is open (or opens next).
    const Game& game() const { return *options_.game; }

    Startup(Options options, PromptService& prompts, QObject* parent = nullptr);
    ~Startup() override;

    // Checks that the window system and the store driver work and shows the
    // splash. False: the program ends at once (the message was shown).
    bool begin();

    // The main window closed while a run did not stop in time: the process
    // must end without waiting for it (the store is left as before the run).
    bool workLeftRunning() const { return workLeftRunning_; }
    static constexpr int EndWaitMs = 1500;
    static constexpr int FailedTipMs = 100;

    frmMain* mainWindow() const { return main_.get(); }
    frmInitapp* splash() const { return splash_.get(); }
    Session* session() const { return session_.get(); }
    store::Store* store() const { return store_.get(); }

Q_SIGNALS:
    // The main window is shown and every start step has run; again each time
    // a switch of game has opened the other game.
    void started();
    // The program must end (a start failure, or the exit command).
    void finished(int exitCode);

private:
    void loadMainWindow();
    void startUpdate();
    void finishLoading(const QString& updateOutcome, const QStringList& arrivedChecks = {});
    void finishStart();
    void startVersionCheck();
    void tellNewVersion(const QUrl& openUrl);
    void mainClosed();
    // The window asked for the other game: whatever runs stops first.
    void switchGame();
    void openOtherGame();
    void backToGameLeft(const QString& failure);
    void end(int exitCode);
    void fail(int exitCode);

    Options options_;
    PromptService& prompts_;
    std::unique_ptr<frmInitapp> splash_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<frmMain> main_;
    std::unique_ptr<QThread> versionThread_;
    std::atomic<bool> versionStop_{false};
    bool ended_ = false;
    // Counts the openings: what an earlier opening left to finish is dropped.
    int opening_ = 0;
    bool switching_ = false;
    // The game left by a switch, opened again when the other's store fails.
    const Game* switchedFrom_ = nullptr;
    std::optional<QPoint> windowPlace_;
    bool workLeftRunning_ = false;
};

} // namespace cq::ui
