#include "PictureButtonStrip.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace cq::ui {

namespace {

struct Entry {
    art::ButtonGlyph glyph;
    const char16_t* tooltip;
    QKeyCombination key;
    const char16_t* keyName; // as the tooltip and the guide name it
};

constexpr Entry Entries[] = {
    {art::ButtonGlyph::Back, u"向后移动一期", QKeyCombination(Qt::Key_PageUp), u"PageUp"},
    {art::ButtonGlyph::Forward, u"向前移动一期", QKeyCombination(Qt::Key_PageDown), u"PageDown"},
    {art::ButtonGlyph::Go, nullptr, QKeyCombination(Qt::Key_F5), u"F5"}, // chosen while hovering
    {art::ButtonGlyph::ToTray, u"最小化到系统托盘里", QKeyCombination(Qt::CTRL | Qt::Key_M), u"Ctrl+M"},
    {art::ButtonGlyph::Help, u"帮助手册", QKeyCombination(Qt::Key_F1), u"F1"},
    {art::ButtonGlyph::Exit, u"退出程序", QKeyCombination(Qt::CTRL | Qt::Key_Q), u"Ctrl+Q"},
};

const Entry& EntryOf(int index)
{
    return Entries[index - PictureButtonStrip::First];
}

QString WithKey(const QString& tooltip, int index)
{
    return tooltip + QStringLiteral("（%1）").arg(QString::fromUtf16(EntryOf(index).keyName));
}

const QString GoTooltipPanel = WithKey(QStringLiteral("开始生成包号号码的全组合"), PictureButtonStrip::Go);
const QString GoTooltipSearch = WithKey(QStringLiteral("开始搜索符合条件的全部号码组合"), PictureButtonStrip::Go);

} // namespace

PictureButtonStrip::PictureButtonStrip(QWidget* parent) : QObject(parent)
{
    for (int i = First; i <= Last; ++i) {
        const Entry& entry = EntryOf(i);
        auto* b = new PictureButton(i, entry.glyph, parent);
        b->setObjectName(QStringLiteral("ImageMenu%1").arg(i));
        if (entry.tooltip)
            b->setToolTip(WithKey(QString::fromUtf16(entry.tooltip), i));
        connect(b, &PictureButton::mouseMoved, this, &PictureButtonStrip::onMoved);
        connect(b, &PictureButton::mousePressed, this, &PictureButtonStrip::onPressed);
        connect(b, &PictureButton::mouseReleased, this, &PictureButtonStrip::onReleased);
        connect(b, &PictureButton::keyPressed, this, &PictureButtonStrip::press);
        buttons_[size_t(i - First)] = b;
        // The accelerator works anywhere in the window, as long as the
        // button takes input.
        auto* shortcut = new QShortcut(QKeySequence(entry.key), parent);
        shortcut->setObjectName(QStringLiteral("ShortcutMenu%1").arg(i));
        // Ending the program works from any of its windows (the busy notice,
        // the search's progress window), as the exit button does.
        if (i == Exit)
            shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, i] { press(i); });
    }
    // A window hidden (to the tray, say) or minimised under the pointer
    // comes back with every button in its normal picture: the pointer is no
    // longer over the button it last touched.
    if (parent) {
        window_ = parent->window();
        window_->installEventFilter(this);
    }
}

QKeySequence PictureButtonStrip::keyOf(int index)
{
    return index >= First && index <= Last ? QKeySequence(EntryOf(index).key) : QKeySequence();
}

void PictureButtonStrip::press(int index)
{
    PictureButton* b = button(index);
    if (!b || !b->isEnabled() || !b->isVisible())
        return;
    // The pressed picture shows while the command runs (a question it asks
    // included), as it would under the mouse.
    showOnly(index, art::ButtonLook::Pressed);
    pressedFlag_ = true;
    const QPointer<PictureButton> guard(b);
    Q_EMIT released(index, Qt::NoButton);
    pressedFlag_ = false;
    restoreAll();
    if (guard && guard->underMouse())
        guard->setLook(art::ButtonLook::Hover);
}

PictureButton* PictureButtonStrip::button(int index) const
{
    return index >= First && index <= Last ? buttons_[size_t(index - First)] : nullptr;
}

void PictureButtonStrip::setSelectionPanelVisible(std::function<bool()> visible)
{
    selectionPanelVisible_ = std::move(visible);
}

void PictureButtonStrip::watchRestoreArea(QWidget* widget)
{
    if (!widget)
        return;
    widget->installEventFilter(this);
    // Scroll areas receive the pointer in their viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        area->viewport()->installEventFilter(this);
}

bool PictureButtonStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Show ||
            event->type() == QEvent::WindowStateChange)
            restoreAll();
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        restoreAll();
    return QObject::eventFilter(watched, event);
}

void PictureButtonStrip::restoreAll()
{
    for (PictureButton* b : buttons_)
        b->setLook(art::ButtonLook::Normal);
}

void PictureButtonStrip::showOnly(int index, art::ButtonLook look)
{
    for (PictureButton* b : buttons_)
        b->setLook(b->index() == index ? look : art::ButtonLook::Normal);
}

void PictureButtonStrip::onMoved(int index, Qt::MouseButtons held)
{
    if (held != Qt::NoButton)
        return;
    if (index == Go) {
        const bool panel = selectionPanelVisible_ && selectionPanelVisible_();
        button(Go)->setToolTip(panel ? GoTooltipPanel : GoTooltipSearch);
    }
    showOnly(index, art::ButtonLook::Hover);
}

void PictureButtonStrip::onPressed(int index)
{
    showOnly(index, art::ButtonLook::Pressed);
    pressedFlag_ = true;
}

void PictureButtonStrip::onReleased(int index, Qt::MouseButton button, bool inside)
{
    // Released away from the button: no command, and the pressed picture
    // stays until the pointer passes over the frame.
    if (!inside) {
        pressedFlag_ = false;
        return;
    }
    showOnly(index, art::ButtonLook::Hover);
    Q_EMIT released(index, button);
    pressedFlag_ = false;
}

} // namespace cq::ui
