#include "frmMain.h"

#include "HelpManual.h"
#include "ui/select/SelectionPanel.h"

#include "analysis/Settings.h"
#include "history/Freshness.h"
#include "ui/generate/GoCommand.h"
#include "ui/grid/GridPanel.h"
#include "ui/grid/LogCommandPanel.h"
#include "ui/shell/DesktopOpen.h"
#include "ui/shell/LedNumberCTL.h"

#include "store/FileSafety.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"
#include "ui/UiLog.h"
#include "ui/shell/PictureButton.h"
#include "ui/shell/PictureButtonStrip.h"
#include "ui/shell/ProductText.h"
#include "ui/shell/WindowShape.h"
#include "ui/shell/cSysTray_ro.h"
#include "ui/shell/frmAbout.h"
#include "ui/shell/frmTipBusy.h"

#include <QApplication>
#include <QDateTime>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

namespace cq::ui {

namespace {
constexpr int MainCornerArc = 18;
const QString ExitTitle = QStringLiteral("注意!!");

} // namespace

frmMain::frmMain(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setWindowTitle(ProductTitleOf(session.store().game())); // the hidden title label's text
    setAttribute(Qt::WA_DeleteOnClose, false);
    statusTimer_.setSingleShot(true);
    statusTimer_.setInterval(StatusMs);
    connect(&statusTimer_, &QTimer::timeout, this, [this] {
        titleLabel_->setText(productTitle_);
        titleShadow_->setText(productTitle_);
    });
    buildSkin();
    buildControls();
    layOut();
    setKeyboardPath();
    MakeRectangleWindow(this, MainCornerArc);
}

frmMain::~frmMain() = default;

void frmMain::followRun(Session::Run run)
{
    busy_->setStoppable(Session::Stoppable(run));
    busy_->BusyNotice(Session::ShowsBusyNotice(run));
}

bool frmMain::inputHeld() const
{
    return session_.windowHold().held();
}

void frmMain::holdInput(bool held)
{
    QWidget* exit = buttons_->button(PictureButtonStrip::Exit);
    if (held) {
        exitFocusPolicy_ = exit->focusPolicy();
        // The keyboard leaves the controls, and the exit button takes none:
        // a window manager would hand it to the only control left, where the
        // next Enter would ask to end the program.
        if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
            focus->clearFocus();
        exit->setFocusPolicy(Qt::NoFocus);
        heldControls_.clear();
        for (QObject* child : children()) {
            auto* w = qobject_cast<QWidget*>(child);
            // A control switched off on its own stays off when the hold ends.
            if (!w || w->isWindow() || w == exit || !w->isEnabled())
                continue;
            heldControls_.emplace_back(w);
            w->setEnabled(false);
        }
        return;
    }
    for (const QPointer<QWidget>& w : heldControls_) {
        if (w)
            w->setEnabled(true);
    }
    heldControls_.clear();
    exit->setFocusPolicy(exitFocusPolicy_);
    // Once whatever let go has settled (a command's buttons come back after
    // the run's end).
    QTimer::singleShot(0, this, &frmMain::takeFocusBack);
}

void frmMain::showStatus(const QString& text)
{
    titleLabel_->setText(text);
    titleShadow_->setText(text);
    // The product title comes back after a while; the freshness stays in the tooltip.
    statusTimer_.start();
}

QString frmMain::statusText() const
{
    return titleLabel_->text();
}

void frmMain::showCurrentPeriod(int period)
{
    led_->setValue(period);
    selectionPanel_->setPeriod(period);
    gridPanel_->logPanel()->setBoxPeriod(period);
}

void frmMain::setProductTitle(const QString& title)
{
    productTitle_ = title;
    statusTimer_.stop();
    titleLabel_->setText(title);
    titleShadow_->setText(title);
    tray_->setTrayTip(title);
    tray_->setTrayIcon(windowIcon());
}

void frmMain::showFreshness()
{
    QString text;
    try {
        if (const auto fresh = history::LoadFreshness(session_.store().main(), QDateTime::currentSecsSinceEpoch(),
                                                            session_.store().game()))
            text = history::FreshnessText(*fresh);
    } catch (const store::SqlFailure& failure) {
        // Without it the tooltips stay empty; nothing else depends on them.
        qCWarning(UiLog, "the newest draw's freshness could not be read: %s", qPrintable(failure.message));
    }
    // The LED's number is a draw of the game that is open: the tooltip names it.
    const QString game = ProductTitleOf(session_.store().game());
    led_->setToolTip(text.isEmpty() ? game : text + QLatin1Char('\n') + game);
    titleLabel_->setToolTip(text);
    titleShadow_->setToolTip(text);
}

void frmMain::showSelectionPanel()
{
    selectionPanel_->show();
    selectionPanel_->raise();
}

void frmMain::stepPeriod(int direction)
{
    PictureButton* button = buttons_->button(direction < 0 ? PictureButtonStrip::Back : PictureButtonStrip::Forward);
    // Disabling the button takes the focus from it: it comes back, so that
    // Enter can step again.
    const bool hadFocus = button->hasFocus();
    button->setEnabled(false);
    try {
        session_.step(direction);
    } catch (const store::SqlFailure& failure) {
        // A failing step is skipped; the command goes on.
        qCWarning(UiLog, "the period step failed: %s", qPrintable(failure.message));
    }
    button->setEnabled(true);
    if (hadFocus)
        button->setFocus(Qt::OtherFocusReason);
}

bool frmMain::confirmExit()
{
    if (askingExit_)
        return false;
    askingExit_ = true;
    const bool confirmed = askExitQuestions();
    askingExit_ = false;
    if (!confirmed)
        return false;
    exitConfirmed_ = true;
    session_.closeCursor();
    const QString temp = store::TempDirPath();
    if (!temp.isEmpty())
        QFile::remove(temp + QStringLiteral("号码分布.tmp"));
    return true;
}

bool frmMain::askExitQuestions()
{
    PromptService& prompts = session_.prompts();
    if (session_.searching()) {
        // 是 drops the running search: Enter keeps it.
        if (prompts.ask(this, ExitTitle, QStringLiteral("号码正在搜索中！确实要退出吗^_^?"), PromptButtons::YesNo,
                        PromptIcon::Question, PromptAnswer::No) != PromptAnswer::Yes)
            return false;
    } else if (!session_.settingsChanged()) {
        if (prompts.ask(this, ExitTitle, QStringLiteral("真的要退出吗^_^？"), PromptButtons::OkCancel,
                        PromptIcon::Question)
            != PromptAnswer::Ok)
            return false;
    } else {
        const PromptAnswer answer = prompts.ask(this, ExitTitle, QStringLiteral("参数设置已经改变！要保存吗？"),
                                                PromptButtons::YesNoCancel, PromptIcon::Question);
        if (answer == PromptAnswer::Cancel)
            return false;
        if (answer == PromptAnswer::Yes) {
            try {
                session_.saveSettings();
            } catch (const store::SqlFailure& failure) {
                qCWarning(UiLog, "the settings were not saved at exit: %s", qPrintable(failure.message));
            }
        }
    }
    return true;
}

void frmMain::hideToTray()
{
    tray_->hideProgram({this});
    if (!tray_->usesNotificationArea())
        session_.prompts().inform(this, InfoTitle,
                                  QStringLiteral("这个桌面没有系统托盘，程序窗口改为最小化；从任务栏可以把它找回来。"));
}

void frmMain::openHelpFile()
{
    // The manual and its pictures are carried by the program and written out
    // where the desktop's browser can open them.
    const QString path = WriteHelpFolder(store::TempDirPath());
    if (!path.isEmpty())
        OpenOnDesktop(session_.prompts(), this, QUrl::fromLocalFile(path), QStringLiteral("帮助手册"));
}

void frmMain::showAbout()
{
    frmAbout::Open(this, session_.windowHold());
}

void frmMain::onButtonReleased(int index)
{
    switch (index) {
    case PictureButtonStrip::Back: stepPeriod(-1); break;
    case PictureButtonStrip::Forward: stepPeriod(+1); break;
    case PictureButtonStrip::Go:
        buttons_->clearPressedFlag();
        go_->Go();
        break;
    case PictureButtonStrip::ToTray: hideToTray(); break;
    case PictureButtonStrip::Help: openHelpFile(); break;
    case PictureButtonStrip::Exit: close(); break;
    default: break;
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // However the window is closed, the same questions; one at a time.
    if (!exitConfirmed_ && (askingExit_ || !confirmExit())) {
        event->ignore();
        return;
    }
    // However the window closes: the tray icon goes, the cursor is closed.
    tray_->setInTray(false);
    // Whatever runs is stopped; the program ends once it has (or soon after).
    go_->abandon();
    session_.stopRun();
    session_.closeCursor();
    busy_->hide();
    event->accept();
    Q_EMIT closed();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        // One of the program's dialogs closed with the keyboard (or with it
        // already gone from every window).
        const auto* hidden = static_cast<QWidget*>(watched);
        const QWidget* active = QApplication::activeWindow();
        if (hidden->windowType() == Qt::Dialog && (!active || active == hidden)) {
            dialogLeft_ = true;
            QTimer::singleShot(0, this, &frmMain::takeFocusBack);
        }
    }
    if ((watched == titleLabel_ || watched == titleShadow_) && event->type() == QEvent::MouseButtonRelease) {
        // While the about box, a search or a dialog holds the window, the
        // title opens nothing.
        if (isEnabled() && !inputHeld())
            showAbout();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cq::ui
