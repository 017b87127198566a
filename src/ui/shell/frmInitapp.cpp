/*
 * Shows the frameless start-up splash centred on the primary screen and paints the progress
 * picture chosen by showTip or showSourceAsked over it. A 取消 button appears only once
 * showSourceAsked reports a source being asked, and hideCancel takes it away again. The one-shot
 * timer runs only after the caller calls startLoadTimer, and then emits loadMainWindow 500 ms
 * later.
 */
#include "frmInitapp.h"

#include "ui/art/AppIconArt.h"
#include "ui/art/SplashArt.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace cq::ui {

frmInitapp::frmInitapp(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(art::SplashPictureSize());
    setWindowIcon(art::AppIcon());
    // Marked opaque: Qt does not erase the background before each paint, so paintEvent must cover
    // every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setObjectName(QStringLiteral("CancelUpdate"));
    cancel_->setToolTip(QStringLiteral("不等开奖数据更新，直接打开程序"));
    cancel_->setCursor(Qt::PointingHandCursor);
    // In the colours of the progress picture beside it.
    cancel_->setStyleSheet(QStringLiteral("QPushButton { color: rgb(228, 240, 255); background: rgba(4, 12, 32, 225); "
                                          "border: 1px solid rgba(150, 200, 255, 200); border-radius: 6px; }"
                                          "QPushButton:hover { background: rgb(40, 90, 160); }"
                                          "QPushButton:disabled { color: rgb(140, 150, 170); }"));
    const QRect tip = tipRect();
    // QRect::right() is left + width − 1, so starting at right() − 71 with width 72 ends the
    // button exactly on the tip's right edge, 6 pixels below it.
    cancel_->setGeometry(tip.right() - 71, tip.bottom() + 6, 72, 26);
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Disabled at once so a second click cannot emit cancelRequested again; showSourceAsked
        // enables it for the next source.
        cancel_->setEnabled(false);
        Q_EMIT cancelRequested();
    });
    timer_.setInterval(LoadDelayMs);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        timer_.stop();
        Q_EMIT loadMainWindow();
    });
    centreOnScreen();
}

QRect frmInitapp::tipRect() const
{
    const QSize tip = art::SplashTipSize();
    // For a 400×300 splash the tip starts at (60, 219), with the art's own tip size.
    return QRect(qRound(width() * 0.15), qRound(height() * 0.73), tip.width(), tip.height());
}

void frmInitapp::showTip(Tip tip)
{
    tip_ = tip;
    // Dropping any source text makes tipText fall back to the picture's own words.
    tipText_.clear();
    if (isVisible())
        repaint();
}

void frmInitapp::showSourceAsked(int position, int count)
{
    tip_ = Tip::Linking;
    tipText_ = QStringLiteral("正在从来源 %1/%2 取开奖数据…").arg(position).arg(count);
    cancel_->setEnabled(true);
    cancel_->show();
    update();
}

void frmInitapp::hideCancel()
{
    cancel_->hide();
}

QString frmInitapp::tipText() const
{
    if (!tipText_.isEmpty())
        return tipText_;
    switch (tip_) {
    case Tip::StorePreparing: return art::SplashTipText(art::SplashTip::StorePreparing);
    case Tip::Linking: return art::SplashTipText(art::SplashTip::Linking);
    case Tip::FetchFailed: return art::SplashTipText(art::SplashTip::FetchFailed);
    case Tip::None: break;
    }
    return {};
}

void frmInitapp::startLoadTimer()
{
    timer_.start();
}

void frmInitapp::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the window keeps the position it has.
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void frmInitapp::showEvent(QShowEvent* event)
{
    // Centred again at every show, as well as at construction.
    centreOnScreen();
    QWidget::showEvent(event);
}

void frmInitapp::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    art::PaintSplash(p, QRectF(rect()));
    switch (tip_) {
    case Tip::None:
        break;
    case Tip::StorePreparing:
        art::PaintSplashTip(p, QRectF(tipRect()), art::SplashTip::StorePreparing);
        break;
    // Only the linking picture is given tipText_, the source count from showSourceAsked; the other
    // pictures use their default words.
    case Tip::Linking: art::PaintSplashTip(p, QRectF(tipRect()), art::SplashTip::Linking, tipText_); break;
    case Tip::FetchFailed:
        art::PaintSplashTip(p, QRectF(tipRect()), art::SplashTip::FetchFailed);
        break;
    }
}

} // namespace cq::ui
