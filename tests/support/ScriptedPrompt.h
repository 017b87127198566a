/*
 * Stands in for the prompt service in tests. Each ask call records its arguments in asked and runs
 * the whileOpen hook on that record. It then returns the oldest answer queued by answerNext. When
 * no answer is queued, it returns No for Yes/No questions and Ok for any other buttons, so a test
 * that queues nothing still gets a fixed, declining answer.
 */
#pragma once
#include "ui/PromptService.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace cq::test {

// Answers the program's questions from a script and records every prompt.
class ScriptedPrompt : public ui::PromptService {
public:
    struct Asked {
        QString title;
        QString text;
        ui::PromptButtons buttons;
        ui::PromptIcon icon;
        std::optional<ui::PromptAnswer> defaultAnswer;
    };

    void answerNext(ui::PromptAnswer answer) { answers_.push_back(answer); }

    ui::PromptAnswer ask(QWidget*, const QString& title, const QString& text, ui::PromptButtons buttons,
                         ui::PromptIcon icon, std::optional<ui::PromptAnswer> defaultAnswer = std::nullopt) override
    {
        asked.push_back({title, text, buttons, icon, defaultAnswer});
        if (whileOpen)
            whileOpen(asked.back());
        // Queued answers are used first in, first out, one per question.
        if (!answers_.empty()) {
            const ui::PromptAnswer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return buttons == ui::PromptButtons::YesNo ? ui::PromptAnswer::No : ui::PromptAnswer::Ok;
    }

    std::vector<Asked> asked;
    // Runs while a question is open, before it is answered.
    std::function<void(const Asked&)> whileOpen;

private:
    std::deque<ui::PromptAnswer> answers_;
};

} // namespace cq::test
