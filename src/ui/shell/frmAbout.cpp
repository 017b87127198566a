#include "frmAbout.h"

#include "ui/Twips.h"
#include "ui/WindowHold.h"

#include "ProductText.h"
#include "WindowShape.h"
#include "ui/art/AppIconArt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace cq::ui {

const QString frmAbout::Caption = StudioCaption;

namespace {
constexpr QSize BoxSize = TwipsSize(3420, 3180);
constexpr int BandHeight = 44;
const QColor BandBlue(96, 96, 224); // light blue, deep enough for the white title
const QColor LinkBlue(0, 0, 255);
constexpr int LinesY = 166;
} // namespace

// Top-level without a parent: a child window would be disabled together
// with the main window. Title and close button only: neither minimise nor
// maximise.
frmAbout::frmAbout(QWidget* mainWindow, WindowHold& hold, std::function<void(const QUrl&)> openLink, Contact contact)
    : QDialog(nullptr, BoxFlags),
      main_(mainWindow),
      hold_(&hold),
      openLink_(std::move(openLink)),
      contactInfo_(std::move(contact))
{
    if (!openLink_)
        openLink_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    setWindowIcon(art::AppIcon());
    setFixedSize(BoxSize);
    setMouseTracking(true);

    auto* title = new QLabel(ProductTitle, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    QPalette white = title->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(white);
    title->setGeometry(0, 0, width(), BandHeight);

    auto* icon = new QLabel(this);
    icon->setPixmap(art::AppIconPixmap(48));
    icon->setGeometry(16, 56, 48, 48);

    auto* product = new QLabel(QStringLiteral("双色球、大乐透分析工具"), this);
    product->setGeometry(76, 60, width() - 88, 20);
    auto* version = new QLabel(ProductVersion() + QStringLiteral("，") + ProductLicence, this);
    version->setToolTip(ProductLicenceText);
    version->setGeometry(76, 82, width() - 88, 20);

    const bool reachable = !contactInfo_.address.isEmpty();
    email_ = new QLabel(reachable ? QStringLiteral("电子邮件：") : QStringLiteral("程序："), this);
    email_->setGeometry(16, 116, width() - 32, 20);

    contact_ = new QLabel(reachable ? contactInfo_.address : ProductNameAndVersion(), this);
    if (reachable) {
        QFont linkFont = contact_->font();
        linkFont.setUnderline(true);
        contact_->setFont(linkFont);
        contact_->setCursor(Qt::PointingHandCursor);
        contact_->setMouseTracking(true);
        contact_->installEventFilter(this);
    }
    contact_->adjustSize();
    contact_->move(16, 138);

    ok_ = new QPushButton(QStringLiteral("确定"), this);
    ok_->setGeometry((width() - 80) / 2, LinesY + 10, 80, 26);
    ok_->setDefault(true); // Enter; Esc closes the dialog as well
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    MakeRectangleWindow(this, 5);
    AlwaysOnTop(this, -1);
    centreOverMain();
}

frmAbout::~frmAbout()
{
    releaseMain();
}

frmAbout* frmAbout::Open(QWidget* mainWindow, WindowHold& hold, std::function<void(const QUrl&)> openLink,
                         Contact contact)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* open = qobject_cast<frmAbout*>(w);
        if (open && open->main_ == mainWindow && !open->closing_) {
            open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
            open->show();
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto* box = new frmAbout(mainWindow, hold, std::move(openLink), std::move(contact));
    box->show();
    return box;
}

void frmAbout::releaseMain()
{
    closing_ = true;
    setHolding(false);
}

void frmAbout::setHolding(bool on)
{
    if (hold_)
        hold_->set(this, on);
}

void frmAbout::centreOverMain()
{
    if (!main_)
        return;
    // The box has a title bar; centre its whole frame.
    const QRect m = main_->frameGeometry();
    const QSize own = frameGeometry().size();
    move(m.left() + (m.width() - own.width()) / 2, m.top() + (m.height() - own.height()) / 2);
}

void frmAbout::setHighlighted(bool on)
{
    if (on == highlighted_)
        return;
    highlighted_ = on;
    QPalette palette = contact_->palette();
    palette.setColor(QPalette::WindowText, on ? LinkBlue : email_->palette().color(QPalette::WindowText));
    contact_->setPalette(palette);
}

void frmAbout::done(int result)
{
    releaseMain();
    QDialog::done(result);
}

void frmAbout::onMinimised()
{
    // Never a held main window with nothing to answer: the main window
    // works while the box is away, and the box comes back over a main window
    // that is on the screen.
    setHolding(false);
    QTimer::singleShot(0, this, [this] {
        if (closing_ || !isMinimized() || !main_ || !main_->isVisible() || main_->isMinimized())
            return;
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
        setHolding(true);
    });
}

bool frmAbout::event(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        onMinimised();
    if (event->type() == QEvent::Show) {
        // A dialog of the main window for the window manager, which then
        // offers no minimise of its own and keeps it with the main window.
        if (main_ && main_->window()->windowHandle() && windowHandle())
            windowHandle()->setTransientParent(main_->window()->windowHandle());
        centreOverMain();
    }
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) && !closing_) {
        AlwaysOnTop(this, -1);
        setHolding(true);
    }
    return QDialog::event(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == contact_) {
        switch (event->type()) {
        case QEvent::Enter:
            setHighlighted(true);
            break;
        case QEvent::MouseMove:
            // Consumed, so that the box's own move handler does not undo it.
            setHighlighted(true);
            return true;
        case QEvent::Leave:
            setHighlighted(false);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                openLink_(contactInfo_.link);
                accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event)
{
    setHighlighted(false);
    QDialog::mouseMoveEvent(event);
}

void frmAbout::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRect(0, 0, width(), BandHeight), BandBlue);
    // Grey and white lines above the button.
    p.fillRect(QRect(10, LinesY, width() - 20, 1), QColor(128, 128, 128));
    p.fillRect(QRect(10, LinesY + 1, width() - 20, 1), Qt::white);
}

} // namespace cq::ui
