#pragma once
#include <QObject>
#include <QStringList>

#include <functional>

class QComboBox;
class QString;
class QUrl;

namespace cq::history {
struct UpdateReport;
}

namespace cq::ui {

class frmMain;
class Session;

// The options menu `ComboMenu`: restore and save the default settings, show
// the selection panel, the online query page, the online update, the manual,
// the backtest window, the check on arrival, the switch to the other game.
// After any entry the menu shows its resting text again.
class OptionsMenu : public QObject {
    Q_OBJECT
public:
    enum Entry {
        RestoreDefaults, SaveDefaults, ShowSelection, OnlineQuery, OnlineUpdate, Help, Backtest, CheckArrived, SwitchGame,
        Separator
    };
    static const QString RestText;
    static QStringList Entries();

    // openUrl opens a web page (the desktop's browser by default).
    OptionsMenu(Session& session, frmMain& window, QComboBox& menu,
                std::function<void(const QUrl&)> openUrl = {});

    void run(int entry);

protected:
    // Keys and the wheel on the closed menu open its list instead of running
    // the next entry: only Enter or a click in the list runs one.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restoreDefaults();
    void saveDefaults();
    void onlineUpdate();
    void updateEnded(const history::UpdateReport& report, const QStringList& checks, const QString& failure);
    // The switch entry names its state: checking the log as soon as a draw arrives, on or off.
    void showCheckArrivedState();
    void toggleCheckArrived();
    void openBacktest();

    Session& session_;
    frmMain& window_;
    QComboBox& menu_;
    std::function<void(const QUrl&)> openUrl_;
};

} // namespace cq::ui
