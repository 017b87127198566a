#include "frmInitapp.h"

#include "ui/art/AppIconArt.h"
#include "ui/art/SplashArt.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace cq::ui {

frmInitapp::frmInitapp(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(art::SplashPictureSize());
    setWindowIcon(art::AppIcon());
    setAttribute(Qt::WA_OpaquePaintEvent);
    setEnabled(false);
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
    return QRect(qRound(width() * 0.15), qRound(height() * 0.73), tip.width(), tip.height());
}

void frmInitapp::showTip(Tip tip)
{
    tip_ = tip;
    if (isVisible())
        repaint();
}

void frmInitapp::startLoadTimer()
{
    timer_.start();
}

void frmInitapp::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void frmInitapp::showEvent(QShowEvent* event)
{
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
    case Tip::Linking:
        art::PaintSplashTip(p, QRectF(tipRect()), art::SplashTip::Linking);
        break;
    case Tip::FetchFailed:
        art::PaintSplashTip(p, QRectF(tipRect()), art::SplashTip::FetchFailed);
        break;
    }
}

} // namespace cq::ui
