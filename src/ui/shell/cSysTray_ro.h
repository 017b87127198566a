#pragma once
#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace cq::ui {

// Owns the program's icon in the notification area. Mouse actions on the icon
// come back as signals. Where the desktop has no notification area, hiding
// the program minimises its owner window instead, and restoring that window
// counts as a left-button press on the icon, so the window is never lost.
class cSysTray_ro : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxTipLength = 63;
    static const QString DefaultTip;

    // owner: the window that is minimised when there is no notification
    // area. trayAvailable is asked each time the icon is switched on.
    explicit cSysTray_ro(QWidget* owner, QObject* parent = nullptr,
                         std::function<bool()> trayAvailable = &QSystemTrayIcon::isSystemTrayAvailable);
    ~cSysTray_ro() override;

    bool InTray() const { return inTray_; }
    void setInTray(bool on);

    QIcon TrayIcon() const { return icon_; }
    // An empty icon is refused and changes nothing.
    void setTrayIcon(const QIcon& icon);

    QString TrayTip() const { return tip_; }
    void setTrayTip(const QString& tip);
    // The part of the tooltip the icon shows: its first 63 characters.
    QString shownTip() const;

    // Switches the icon on and takes the windows off the screen: all hidden
    // when the icon is in the notification area; otherwise the owner is
    // minimised and the others hidden.
    void hideProgram(const QList<QWidget*>& windows);

    // Whether the icon went to a real notification area when it was switched on.
    bool usesNotificationArea() const { return inTray_ && !fallback_; }
    QSystemTrayIcon* systemIcon() const { return systemIcon_; }
    // The icon's menu: 显示窗口 (as a left press on the icon) and 退出程序.
    QAction* restoreAction() const { return restore_; }
    QAction* exitAction() const { return exit_; }

Q_SIGNALS:
    // button: 1 left, 2 right; iconId is always 0.
    void mouseMove(int iconId);
    void mouseDown(int button, int iconId);
    void mouseUp(int button, int iconId);
    void mouseDblClick(int button, int iconId);
    void inTrayChanged(bool on);
    // 退出程序 was chosen from the icon's menu.
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QPointer<QWidget> owner_;
    std::function<bool()> trayAvailable_;
    QSystemTrayIcon* systemIcon_;
    std::unique_ptr<QMenu> menu_;
    QAction* restore_ = nullptr;
    QAction* exit_ = nullptr;
    QIcon icon_;
    QString tip_;
    bool inTray_ = false;
    bool fallback_ = false; // switched on without a notification area
};

} // namespace cq::ui
