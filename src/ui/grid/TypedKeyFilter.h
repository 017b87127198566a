#pragma once
#include <QObject>

namespace cq::ui::grid {

// Discards typed characters: all of them, or all but the digits and the
// point. Backspace, Delete and the keys that move or confirm (arrows, Enter,
// Tab, Escape) always pass; other control characters (paste and the like)
// never do.
class TypedKeyFilter : public QObject {
    Q_OBJECT
public:
    enum class Mode { NumbersOnly, DiscardAll };

    explicit TypedKeyFilter(Mode mode, QObject* parent = nullptr) : QObject(parent), mode_(mode) {}
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }

    // Installs the filter and keeps input methods from composing text past it;
    // a line edit also loses the filtered characters of pasted or dropped text.
    void watch(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Mode mode_;
};

// Whether a typed text is one the number cells accept.
bool IsNumberKeyText(const QString& text);

} // namespace cq::ui::grid
