#include "PagingKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace cq::ui {

namespace {

class PagingKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool paging = key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown;
            if (paging && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Accepted, the key goes to the widget instead of the shortcut.
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepPagingKeys(QWidget* widget)
{
    if (!widget)
        return;
    // One filter per widget, gone with it.
    widget->installEventFilter(new PagingKeysFilter(widget));
}

} // namespace cq::ui
