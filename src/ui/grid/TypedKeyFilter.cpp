#include "TypedKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <QWidget>

namespace cq::ui::grid {

namespace {
// Text that arrives in a box without keys (pasted from the context menu,
// dropped) loses the characters the keys could not have typed.
class KeptCharacters : public QValidator {
public:
    KeptCharacters(TypedKeyFilter* filter, QObject* parent) : QValidator(parent), filter_(filter) {}

    State validate(QString& input, int& pos) const override
    {
        const bool keepNumbers = filter_ && filter_->mode() == TypedKeyFilter::Mode::NumbersOnly;
        QString kept;
        int keptPos = 0;
        for (int i = 0; i < input.size(); ++i) {
            const bool keep = keepNumbers && IsNumberKeyText(input.mid(i, 1));
            if (keep)
                kept += input[i];
            if (i < pos && keep)
                ++keptPos;
        }
        input = kept;
        pos = keptPos;
        return Acceptable;
    }

private:
    QPointer<TypedKeyFilter> filter_;
};
} // namespace

bool IsNumberKeyText(const QString& text)
{
    for (const QChar c : text) {
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

void TypedKeyFilter::watch(QWidget* widget)
{
    widget->setAttribute(Qt::WA_InputMethodEnabled, false);
    widget->installEventFilter(this);
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        box->setValidator(new KeptCharacters(this, box));
}

bool TypedKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab move on, whatever text the platform gives them.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return QObject::eventFilter(watched, event);
        const QString text = key->text();
        if (text.isEmpty())
            return QObject::eventFilter(watched, event); // arrows, Delete, function keys
        const char16_t first = text.at(0).unicode();
        // Backspace, Tab, Enter, Escape and Delete edit or move; other control
        // characters (Ctrl+V and the like) would bring in text past the filter.
        const bool control = first < 0x20 || first == 0x7f;
        const bool passingControl = first == 0x08 || first == 0x09 || first == 0x0d || first == 0x1b || first == 0x7f;
        if (control)
            return !passingControl;
        if (mode_ == Mode::DiscardAll || !IsNumberKeyText(text))
            return true;
    } else if (event->type() == QEvent::InputMethod) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace cq::ui::grid
