#include "PictureButtonStrip.h"

#include <QAbstractScrollArea>
#include <QEvent>

namespace cq::ui {

namespace {

struct Entry {
    art::ButtonGlyph glyph;
    const char16_t* tooltip;
};

constexpr Entry Entries[] = {
    {art::ButtonGlyph::Back, u"向后移动一期"},
    {art::ButtonGlyph::Forward, u"向前移动一期"},
    {art::ButtonGlyph::Go, nullptr}, // chosen while hovering
    {art::ButtonGlyph::ToTray, u"最小化到系统托盘里"},
    {art::ButtonGlyph::Help, nullptr},
    {art::ButtonGlyph::Exit, u"退出程序"},
};

const QString GoTooltipPanel = QStringLiteral("开始生成包号号码的全组合");
const QString GoTooltipSearch = QStringLiteral("开始搜索符合条件的全部号码组合");

} // namespace

PictureButtonStrip::PictureButtonStrip(QWidget* parent) : QObject(parent)
{
    for (int i = First; i <= Last; ++i) {
        const Entry& entry = Entries[i - First];
        auto* b = new PictureButton(i, entry.glyph, parent);
        if (entry.tooltip)
            b->setToolTip(QString::fromUtf16(entry.tooltip));
        connect(b, &PictureButton::mouseMoved, this, &PictureButtonStrip::onMoved);
        connect(b, &PictureButton::mousePressed, this, &PictureButtonStrip::onPressed);
        connect(b, &PictureButton::mouseReleased, this, &PictureButtonStrip::onReleased);
        buttons_[size_t(i - First)] = b;
    }
    // A window hidden (to the tray, say) or minimised under the pointer
    // comes back with every button in its normal picture: the pointer is no
    // longer over the button it last touched.
    if (parent) {
        window_ = parent->window();
        window_->installEventFilter(this);
    }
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
