/*
 * Shows search progress in a small always-on-top tool window: a zero-padded counter, a groove
 * along which a ball picture slides on a timer, and two clickable labels, Stop and Hide, that call
 * the Actions callbacks given by the owner. The picture's position is kept in twips in
 * pictureLeft_ and turned into pixels only when it is placed. An event filter on every child
 * drives the hover colours and the label clicks. Closing this window is turned into closing the
 * main window.
 */
#include "frmTip_ro.h"

#include "ui/Twips.h"

#include "ui/art/Art.h"
#include "ui/art/NightSky.h"
#include "ui/shell/WindowShape.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace cq::ui {

namespace {
constexpr QSize WindowSize(330, 124);
constexpr int CornerArc = 13;

// The strip the picture travels along: a dark groove.
class Strip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(art::sky::SilverDark, 1));
        p.setBrush(art::sky::Zenith);
        // Inset by half a pixel so the 1-pixel pen lands on whole pixels and is not clipped at the
        // edges.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

// Builds a bold, centred label with a hand cursor, used as a clickable command.
QLabel* CommandLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont f = label->font();
    f.setPixelSize(15);
    f.setBold(true);
    label->setFont(f);
    label->setCursor(Qt::PointingHandCursor);
    label->setAlignment(Qt::AlignCenter);
    return label;
}
} // namespace

// Top-level without a parent: a child would be disabled with the main window.
frmTip_ro::frmTip_ro(QWidget* mainWindow, Actions actions)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), main_(mainWindow), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("frmTip_ro"));
    setFixedSize(WindowSize);
    setMouseTracking(true);

    // Starts with seven zeros, the width setCount pads to.
    counter_ = new QLineEdit(QStringLiteral("0000000"), this);
    counter_->setObjectName(QStringLiteral("TextCount"));
    counter_->setReadOnly(true);
    // Read-only and not focusable: it only displays the count.
    counter_->setFocusPolicy(Qt::NoFocus);
    counter_->setAlignment(Qt::AlignCenter);
    QFont digits(QStringLiteral("monospace"));
    digits.setStyleHint(QFont::Monospace);
    digits.setPixelSize(20);
    digits.setBold(true);
    counter_->setFont(digits);
    counter_->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(255, 0, 0); background: black; "
                                           "border: 1px solid rgb(120, 134, 160); }"));
    counter_->setGeometry(20, 16, 118, 32);

    caption_ = new QLabel(QStringLiteral("<-已选取的注数"), this);
    caption_->setObjectName(QStringLiteral("LabelCaption"));
    QFont f = caption_->font();
    f.setPixelSize(14);
    caption_->setFont(f);
    caption_->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    caption_->setGeometry(146, 16, 170, 32);

    strip_ = new Strip(this);
    strip_->setObjectName(QStringLiteral("PictureStrip"));
    strip_->setGeometry(20, 58, WindowSize.width() - 40, 22);
    picture_ = new QLabel(strip_);
    picture_->setObjectName(QStringLiteral("PictureMove"));
    picture_->setPixmap(art::BallPixmap(true, 6, 18));
    picture_->setFixedSize(18, 18);
    picture_->move(0, 2);
    // Hidden until startAnimation.
    picture_->hide();

    stop_ = CommandLabel(QStringLiteral("停止"), QStringLiteral("LabelStop"), this);
    hide_ = CommandLabel(QStringLiteral("隐藏"), QStringLiteral("LabelHide"), this);
    stop_->setGeometry(70, 88, 70, 26);
    hide_->setGeometry(190, 88, 70, 26);
    // Both labels start in the rest colour.
    setLabelColours(nullptr);

    // Every part of the window reports the pointer: over a label it lights
    // up, anywhere else both labels rest.
    for (QWidget* w : std::initializer_list<QWidget*>{counter_, caption_, strip_, picture_, stop_, hide_}) {
        w->setMouseTracking(true);
        // Filtered here, so eventFilter sees each child's moves, entries and releases.
        w->installEventFilter(this);
    }

    timer_.setInterval(AnimateMs);
    // Each tick moves the picture one step; the tick interval is AnimateMs.
    connect(&timer_, &QTimer::timeout, this, &frmTip_ro::AnimateProgress);

    MakeRectangleWindow(this, CornerArc);
    AlwaysOnTop(this, -1);
    centreOverMain();
}

void frmTip_ro::setCount(std::int32_t count)
{
    // Zero-padded to at least seven digits in base 10: 42 becomes "0000042"; longer numbers are
    // not cut.
    counter_->setText(QStringLiteral("%1").arg(count, 7, 10, QLatin1Char('0')));
}

std::int32_t frmTip_ro::count() const
{
    // Parsed back from the text, so it is what the window shows; text that does not parse reads 0.
    return counter_->text().toInt();
}

QString frmTip_ro::counterText() const
{
    return counter_->text();
}

QWidget* frmTip_ro::movingPicture() const
{
    return picture_;
}

void frmTip_ro::startAnimation()
{
    // Starts one picture width left of the strip, so it slides in from outside.
    pictureLeft_ = -PixelsToTwips(picture_->width());
    placePicture();
    picture_->show();
    timer_.start();
}

void frmTip_ro::AnimateProgress()
{
    // Without a searching callback, or once it reports false, the picture hides and the timer
    // stops; a late tick after the search tidies up this way.
    if (!actions_.searching || !actions_.searching()) {
        picture_->hide();
        timer_.stop();
        return;
    }
    pictureLeft_ += StepTwips;
    // Wraps round: once the left edge passes the strip's right end, the picture restarts off the
    // left side.
    if (pictureLeft_ > PixelsToTwips(strip_->width()))
        pictureLeft_ = -PixelsToTwips(picture_->width());
    placePicture();
}

void frmTip_ro::placePicture()
{
    // Twips go to pixels by integer division; vertically centred, e.g. (22 − 18) / 2 = 2 in the
    // 22-high strip.
    picture_->move(pictureLeft_ / TwipsPerPixel, (strip_->height() - picture_->height()) / 2);
}

void frmTip_ro::centreOverMain()
{
    if (!main_)
        return;
    const QRect m = main_->frameGeometry();
    move(m.left() + (m.width() - width()) / 2, m.top() + (m.height() - height()) / 2);
}

void frmTip_ro::setLabelColours(QLabel* hovered)
{
    for (QLabel* label : {stop_, hide_}) {
        // The hovered label lights up and the other rests; with nullptr both rest.
        const QColor c = label == hovered ? LabelHover : LabelRest;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, c);
        label->setPalette(pal);
    }
}

bool frmTip_ro::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Re-centred on every show, as the main window may have moved.
        centreOverMain();
        break;
    case QEvent::WindowActivate:
        // The main window is held by the run, not by this window's activation.
        centreOverMain();
        AlwaysOnTop(this, -1);
        break;
    case QEvent::MouseMove:
        // Moves reaching the window itself, not a label, put both labels at rest.
        setLabelColours(nullptr);
        break;
    case QEvent::Close:
        // The window manager closing this window (Alt+F4 while it has the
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

bool frmTip_ro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        setLabelColours(watched == stop_ ? stop_ : watched == hide_ ? hide_ : nullptr);
        // Handled here: passed on, the window itself would put both labels back.
        return event->type() == QEvent::MouseMove;
    }
    // A left-button release on a label acts; presses and other buttons get no special handling.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == stop_ && actions_.stop) {
            actions_.stop();
            return true;
        }
        if (watched == hide_ && actions_.hide) {
            actions_.hide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmTip_ro::paintEvent(QPaintEvent*)
{
    // The background picture, stretched over the whole window: a pale sky
    // so that the navy and purple labels read.
    QPainter p(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(232, 238, 250));
    sky.setColorAt(1, QColor(176, 192, 222));
    p.fillRect(rect(), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(art::sky::SilverDark, 1.5));
    p.setBrush(Qt::NoBrush);
    // The border's corner radius is half of the window shape's CornerArc.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), CornerArc / 2.0, CornerArc / 2.0);
}

} // namespace cq::ui
