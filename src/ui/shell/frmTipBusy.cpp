#include "frmTipBusy.h"

#include "ui/Twips.h"
#include "ui/WindowHold.h"

#include "WindowShape.h"
#include "cSysTray_ro.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace cq::ui {

const QString frmTipBusy::LongCaption = QStringLiteral("操作正在进行(双击最小化)…………");
const QString frmTipBusy::ShortCaption = QStringLiteral("操作正在进行(双击最小化)……");
const QString frmTipBusy::OverlayTip = QStringLiteral("双击这里隐藏");

namespace {
const QColor NoticeRed(192, 0, 0);
constexpr QSize NoticeSize = TwipsSize(3525, 930);
} // namespace

// Top-level without a parent: a child window would be disabled together
// with the main window it covers.
frmTipBusy::frmTipBusy(QWidget* mainWindow, cSysTray_ro* tray, RunningFlags flags, WindowHold& hold)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      main_(mainWindow),
      tray_(tray),
      flags_(std::move(flags)),
      hold_(hold)
{
    setFixedSize(NoticeSize);

    caption_ = new QLabel(LongCaption, this);
    QFont font = caption_->font();
    font.setPixelSize(12);
    caption_->setFont(font);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    caption_->setPalette(palette);
    caption_->move(TwipsToPixels(335), TwipsToPixels(345));
    caption_->resize(width() - 26, caption_->sizeHint().height());

    overlay_ = new QLabel(this);
    overlay_->setGeometry(rect());
    overlay_->setToolTip(OverlayTip);
    overlay_->setAttribute(Qt::WA_TranslucentBackground);
    overlay_->installEventFilter(this);

    // Above the overlay: the way to stop the operation.
    stop_ = new QLabel(QStringLiteral("停止"), this);
    stop_->setObjectName(QStringLiteral("LabelStop"));
    stop_->setFont(font);
    stop_->setCursor(Qt::PointingHandCursor);
    stop_->setToolTip(QStringLiteral("停止正在进行的操作"));
    // Not a style rule: its tooltip would take the white text.
    QPalette stopPalette = stop_->palette();
    stopPalette.setColor(QPalette::WindowText, Qt::white);
    stop_->setPalette(stopPalette);
    QFont stopFont = stop_->font();
    stopFont.setUnderline(true);
    stop_->setFont(stopFont);
    stop_->adjustSize();
    stop_->move(width() - stop_->width() - 8, height() - stop_->height() - 4);
    stop_->installEventFilter(this);

    // Which game works: below the overlay, so that its tooltip stays the notice's.
    game_ = new QLabel(this);
    QFont gameFont = font;
    gameFont.setPixelSize(11);
    game_->setFont(gameFont);
    QPalette gamePalette = game_->palette();
    gamePalette.setColor(QPalette::WindowText, QColor(255, 220, 200));
    game_->setPalette(gamePalette);
    game_->move(8, 4);
    overlay_->raise();
    stop_->raise();

    blink_.setInterval(BlinkMs);
    connect(&blink_, &QTimer::timeout, this, &frmTipBusy::blink);

    // A press on the tray icon is the way back from the notification area.
    if (tray_)
        connect(tray_, &cSysTray_ro::mouseDown, this, &frmTipBusy::ReturnFromTray);

    MakeRectangleWindow(this, 13);
    AlwaysOnTop(this, -1);
    centreOverMain();
}

void frmTipBusy::setGameName(const QString& name)
{
    game_->setText(name);
    game_->adjustSize();
    setWindowTitle(name);
}

QString frmTipBusy::caption() const
{
    return caption_->text();
}

void frmTipBusy::blink()
{
    caption_->setText(caption_->text() == LongCaption ? ShortCaption : LongCaption);
}

void frmTipBusy::centreOverMain()
{
    if (!main_)
        return;
    const QRect m = main_->geometry();
    move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
}

void frmTipBusy::BusyNotice(bool on)
{
    if (on) {
        hold_.hold(this);
        show();
        activateWindow();
        repaint();
        AlwaysOnTop(this, -1);
    } else {
        hide();
        hold_.release(this);
    }
}

void frmTipBusy::setStoppable(bool stoppable)
{
    stop_->setVisible(stoppable);
}

void frmTipBusy::ReturnFromTray()
{
    if (tray_)
        tray_->setInTray(false);
    if (main_) {
        main_->showNormal();
        main_->activateWindow();
    }
    if (flags_.searching && flags_.searching()) {
        Q_EMIT searchProgressWanted();
        return;
    }
    if (tag_ == QStringLiteral("Busy") || (flags_.noticeWanted && flags_.noticeWanted())) {
        show();
        activateWindow();
        AlwaysOnTop(this, -1);
    }
}

void frmTipBusy::hideToTray()
{
    if (tray_) {
        tray_->hideProgram({main_.data(), this});
        return;
    }
    // Without a tray control, minimising is the only safe way to step aside.
    hide();
    if (main_)
        main_->showMinimized();
}

bool frmTipBusy::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Only BusyNotice and the run behind it hold the main window: a window
        // manager that activates the notice late changes nothing there.
        centreOverMain();
        AlwaysOnTop(this, -1);
        blink_.start();
        break;
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        blink_.stop();
        break;
    case QEvent::Close:
        // The window manager closing the notice (Alt+F4 while it has the
        // keyboard) is closing the program, with its questions.
        event->ignore();
        if (main_)
            QTimer::singleShot(0, main_, [main = main_] { main->close(); });
        return true;
    default:
        break;
    }
    return QWidget::event(event);
}

bool frmTipBusy::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stop_ && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT stopRequested();
        return true;
    }
    if (watched == overlay_ && event->type() == QEvent::MouseButtonDblClick) {
        hideToTray();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmTipBusy::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), NoticeRed);
    // A light inner edge so the rounded outline reads against any backdrop.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 140, 130, 150), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 5, 5);
}

} // namespace cq::ui
