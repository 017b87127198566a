/*
 * Shows the program's questions as application-modal message boxes that stay reachable.
 * MessageBoxPrompt::ask first builds a QuestionStacking. That object hides each visible
 * stay-on-top window that is neither a message box nor one of the question's owner windows, and it
 * watches the application for more such windows being shown. Then a PromptBox, centred over its
 * anchor window and transient for it, runs modally. On return the box is destroyed first, and the
 * stacking's destructor then shows the hidden windows again. A file-level count of live stackings
 * answers QuestionOpen.
 */
#include "PromptService.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace cq::ui {

namespace {
// The count of live QuestionStacking objects, so that nested questions keep windows hidden until
// the outermost one ends.
int openQuestions = 0;

// A message box over the window it belongs to, but not its child: a window
// the program has disabled (behind a progress window, a busy notice) would
// disable the box with it, and nobody could answer.
class PromptBox : public QMessageBox {
public:
    // The anchor is the top-level window of the given widget, so centring and the transient parent
    // refer to the whole window.
    explicit PromptBox(QWidget* anchor) : anchor_(anchor ? anchor->window() : nullptr)
    {
        if (!anchor_)
            return;
        setWindowIcon(anchor_->windowIcon());
        // Above an owner that keeps itself on top, too.
        if (anchor_->windowFlags() & Qt::WindowStaysOnTopHint)
            setWindowFlag(Qt::WindowStaysOnTopHint, true);
        // winId() creates the native window now, so that windowHandle() exists before the box is
        // shown.
        winId();
        if (windowHandle() && anchor_->windowHandle())
            windowHandle()->setTransientParent(anchor_->windowHandle());
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        // Centred on the anchor's frame: an anchor at left 100 with width 800 and a box 300 wide
        // gives left 100 + 250 = 350. A hidden or destroyed anchor leaves Qt's own placement.
        if (anchor_ && anchor_->isVisible()) {
            const QRect a = anchor_->frameGeometry();
            const QSize own = frameGeometry().size();
            move(a.left() + (a.width() - own.width()) / 2, a.top() + (a.height() - own.height()) / 2);
        }
    }

private:
    // Becomes null if the anchor window is destroyed while the box is open.
    QPointer<QWidget> anchor_;
};
} // namespace

QuestionStacking::QuestionStacking(QWidget* questionParent)
{
    // Walks from the question's window through each parent window above it; all of these stay
    // visible.
    for (QWidget* w = questionParent ? questionParent->window() : nullptr; w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        owners_ << w;
    ++openQuestions;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && mustStepAside(w)) {
            aside_ << w;
            w->hide();
        }
    }
    // An application-wide filter sees the Show event of every object, so windows that appear
    // during the question are caught.
    qApp->installEventFilter(this);
}

QuestionStacking::~QuestionStacking()
{
    qApp->removeEventFilter(this);
    --openQuestions;
    // Only windows that still exist and are still hidden are shown again.
    for (const QPointer<QWidget>& w : aside_) {
        if (w && !w->isVisible())
            w->show();
    }
}

bool QuestionStacking::QuestionOpen()
{
    return openQuestions > 0;
}

bool QuestionStacking::mustStepAside(const QWidget* window) const
{
    // Message boxes are spared so that a nested question stays visible, and the owner chain is
    // spared so the question keeps its context.
    return window->isWindow() && (window->windowFlags() & Qt::WindowStaysOnTopHint) &&
           !qobject_cast<const QMessageBox*>(window) && !owners_.contains(const_cast<QWidget*>(window));
}

bool QuestionStacking::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (mustStepAside(w)) {
            if (!aside_.contains(w))
                aside_ << w;
            // Hidden once it is up: a window cannot be hidden while it is being shown.
            QTimer::singleShot(0, w, [w] {
                // Checked again when the timer fires: if every question was answered meanwhile,
                // the window stays up. Using w as the timer's context drops the call if w is
                // destroyed first.
                if (QuestionStacking::QuestionOpen())
                    w->hide();
            });
        }
    }
    // The event is always passed on and never swallowed.
    return QObject::eventFilter(watched, event);
}

PromptAnswer MessageBoxPrompt::ask(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons,
                                   PromptIcon icon, std::optional<PromptAnswer> defaultAnswer)
{
    // Declared before the box, so the windows come back only after the box is gone.
    QuestionStacking stacking(parent);
    PromptBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    case PromptIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    if (defaultAnswer) {
        QMessageBox::StandardButton button = QMessageBox::Ok;
        switch (*defaultAnswer) {
        case PromptAnswer::Ok: button = QMessageBox::Ok; break;
        case PromptAnswer::Yes: button = QMessageBox::Yes; break;
        case PromptAnswer::No: button = QMessageBox::No; break;
        case PromptAnswer::Cancel: button = QMessageBox::Cancel; break;
        }
        // A default that names a button not in the set, such as No with Ok alone, is ignored.
        if (box.button(button))
            box.setDefaultButton(button);
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    // Ok, and any other result of exec, maps to Ok.
    default: return PromptAnswer::Ok;
    }
}

} // namespace cq::ui
