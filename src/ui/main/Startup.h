#pragma once
#include <QObject>
#include <QString>

#include <memory>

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
// check never stop the start.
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
    };

    Startup(Options options, PromptService& prompts, QObject* parent = nullptr);
    ~Startup() override;

    // Checks that the window system and the store driver work and shows the
    // splash. False: the program ends at once (the message was shown).
    bool begin();

    frmMain* mainWindow() const { return main_.get(); }
    frmInitapp* splash() const { return splash_.get(); }
    Session* session() const { return session_.get(); }
    store::Store* store() const { return store_.get(); }

Q_SIGNALS:
    // The main window is shown and every start step has run.
    void started();
    // The program must end (a start failure, or the exit command).
    void finished(int exitCode);

private:
    void loadMainWindow();
    void fail(int exitCode);

    Options options_;
    PromptService& prompts_;
    std::unique_ptr<frmInitapp> splash_;
    std::unique_ptr<store::Store> store_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<frmMain> main_;
};

} // namespace cq::ui
