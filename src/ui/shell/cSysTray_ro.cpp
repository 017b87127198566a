#include "cSysTray_ro.h"

#include "ProductText.h"
#include "ui/art/AppIconArt.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace cq::ui {

const QString cSysTray_ro::DefaultTip = ProductTitle;

cSysTray_ro::cSysTray_ro(QWidget* owner, QObject* parent, std::function<bool()> trayAvailable)
    : QObject(parent),
      owner_(owner),
      trayAvailable_(std::move(trayAvailable)),
      systemIcon_(new QSystemTrayIcon(this)),
      icon_(art::AppIcon()),
      tip_(DefaultTip)
{
    systemIcon_->setIcon(icon_);
    systemIcon_->setToolTip(shownTip());
    // The way back, first and in bold, and the end, each with its key: the
    // desktop opens the icon's menu by the keyboard (the menu key on the
    // icon), where a mouse may be missing.
    menu_ = std::make_unique<QMenu>();
    restore_ = menu_->addAction(QStringLiteral("显示窗口(&S)"));
    restore_->setObjectName(QStringLiteral("TrayRestore"));
    menu_->setDefaultAction(restore_);
    // As a press of the left button on the icon.
    connect(restore_, &QAction::triggered, this, [this] {
        if (!inTray_)
            return;
        Q_EMIT mouseDown(1, 0);
        Q_EMIT mouseUp(1, 0);
    });
    // The program can be ended from the tray without bringing it back first.
    exit_ = menu_->addAction(QStringLiteral("退出程序(&X)"));
    exit_->setObjectName(QStringLiteral("TrayExit"));
    connect(exit_, &QAction::triggered, this, &cSysTray_ro::exitRequested);
    systemIcon_->setContextMenu(menu_.get());
    // Queued: a press usually restores the program, which removes the icon;
    // the icon must outlive the delivery of the press that reports it.
    connect(systemIcon_, &QSystemTrayIcon::activated, this, &cSysTray_ro::onActivated, Qt::QueuedConnection);
    if (owner_)
        owner_->installEventFilter(this);
}

cSysTray_ro::~cSysTray_ro()
{
    setInTray(false);
}

void cSysTray_ro::setInTray(bool on)
{
    if (on == inTray_)
        return;
    if (on) {
        fallback_ = !(trayAvailable_ && trayAvailable_());
        if (!fallback_)
            systemIcon_->show();
    } else {
        systemIcon_->hide();
        fallback_ = false;
    }
    inTray_ = on;
    Q_EMIT inTrayChanged(on);
}

void cSysTray_ro::setTrayIcon(const QIcon& icon)
{
    if (icon.isNull())
        return;
    icon_ = icon;
    systemIcon_->setIcon(icon_);
}

void cSysTray_ro::setTrayTip(const QString& tip)
{
    tip_ = tip;
    systemIcon_->setToolTip(shownTip());
}

QString cSysTray_ro::shownTip() const
{
    QString shown = tip_.left(MaxTipLength);
    // Never end on half of a character outside the basic plane.
    if (!shown.isEmpty() && shown.back().isHighSurrogate())
        shown.chop(1);
    return shown;
}

void cSysTray_ro::hideProgram(const QList<QWidget*>& windows)
{
    setInTray(true);
    for (QWidget* w : windows) {
        if (!w)
            continue;
        if (fallback_ && w == owner_)
            w->showMinimized();
        else
            w->hide();
    }
}

bool cSysTray_ro::eventFilter(QObject* watched, QEvent* event)
{
    // Without a notification area the minimised owner stands in for the
    // icon: bringing it back is the press that restores the program.
    if (watched == owner_ && event->type() == QEvent::WindowStateChange && inTray_ && fallback_
        && !(owner_->windowState() & Qt::WindowMinimized)) {
        Q_EMIT mouseDown(1, 0);
        Q_EMIT mouseUp(1, 0);
    }
    return QObject::eventFilter(watched, event);
}

void cSysTray_ro::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    // A click that reached the icon just before it was removed reports nothing.
    if (!inTray_ || fallback_)
        return;
    // The notification area reports whole clicks; each stands for a press
    // and a release of its button.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        Q_EMIT mouseDown(1, 0);
        Q_EMIT mouseUp(1, 0);
        break;
    case QSystemTrayIcon::Context:
        Q_EMIT mouseDown(2, 0);
        Q_EMIT mouseUp(2, 0);
        break;
    case QSystemTrayIcon::DoubleClick:
        Q_EMIT mouseDblClick(1, 0);
        break;
    default:
        break;
    }
}

} // namespace cq::ui
