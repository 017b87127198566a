#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace cq::ui {

enum class PromptIcon { None, Information, Warning, Question, Critical };
enum class PromptButtons { Ok, YesNo, OkCancel, YesNoCancel };
enum class PromptAnswer { Ok, Yes, No, Cancel };

// Every message and question of the program goes through one prompt service,
// so that tests can answer them. The real one shows a message box with the
// exact title, text, buttons and icon. defaultAnswer names the button Enter
// presses; without it the message box picks its own.
class PromptService {
public:
    virtual ~PromptService() = default;
    virtual PromptAnswer ask(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons,
                             PromptIcon icon, std::optional<PromptAnswer> defaultAnswer = std::nullopt) = 0;

    PromptAnswer inform(QWidget* parent, const QString& title, const QString& text,
                        PromptIcon icon = PromptIcon::Information)
    {
        return ask(parent, title, text, PromptButtons::Ok, icon);
    }
    bool confirm(QWidget* parent, const QString& title, const QString& text, PromptIcon icon = PromptIcon::Information)
    {
        return ask(parent, title, text, PromptButtons::YesNo, icon) == PromptAnswer::Yes;
    }
    // A question whose 是 deletes or overwrites: 否 is the default, so that a
    // stray Enter keeps the player's data.
    bool confirmLoss(QWidget* parent, const QString& title, const QString& text,
                     PromptIcon icon = PromptIcon::Information)
    {
        return ask(parent, title, text, PromptButtons::YesNo, icon, PromptAnswer::No) == PromptAnswer::Yes;
    }
};

// Keeps every question above the program's own windows. While one is open,
// the windows that keep themselves on top (progress window, busy notice,
// about box …) step aside: they are hidden, a window that comes up meanwhile
// is hidden as it appears, and all of them come back after the answer. The
// window the question belongs to, and the windows it belongs to, stay.
class QuestionStacking : public QObject {
public:
    explicit QuestionStacking(QWidget* questionParent);
    ~QuestionStacking() override;

    // Whether a question of the program is open.
    static bool QuestionOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mustStepAside(const QWidget* window) const;

    QList<QPointer<QWidget>> owners_;
    QList<QPointer<QWidget>> aside_;
};

class MessageBoxPrompt : public PromptService {
public:
    PromptAnswer ask(QWidget* parent, const QString& title, const QString& text, PromptButtons buttons, PromptIcon icon,
                     std::optional<PromptAnswer> defaultAnswer = std::nullopt) override;
};

// The common title of the program's messages.
inline const QString InfoTitle = QStringLiteral("信息提示");
// The application's own title, used where a message names no title.
inline const QString AppTitle = QStringLiteral("澄穹");

} // namespace cq::ui
