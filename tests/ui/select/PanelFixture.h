#pragma once
#include "ScriptedPrompt.h"
#include "TestSupport.h"

#include "ui/Session.h"
#include "ui/select/NumberBox.h"
#include "ui/select/SelectionPanel.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <initializer_list>

namespace cq::test {

// A selection panel on a scratch store of the game holding its full
// history, for the draw after the last, with the questions answered from a
// script.
class GamePanelTest : public testing::Test {
protected:
    explicit GamePanelTest(const Game& game)
        : store_(scratch_.open(game)), session_(store_, prompts), panel(session_)
    {
        session_.setCurrentPeriod(game.shape == DltShape ? 2914 : 3494);
    }

    ui::select::NumberBox* red(int n) const { return panel.redBox(n); }
    ui::select::NumberBox* blue(int n) const { return panel.blueBox(n); }

    // Clicks the boxes as the user would; every question gets "No" unless scripted.
    void tickReds(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            red(n)->click();
    }
    void tickRedRange(int first, int last)
    {
        for (int n = first; n <= last; ++n)
            red(n)->click();
    }
    void tickBlueRange(int first, int last)
    {
        for (int n = first; n <= last; ++n)
            blue(n)->click();
    }
    // Unticks a ticked red and answers Yes to the banker question.
    void makeBanker(int n)
    {
        prompts.answerNext(ui::PromptAnswer::Yes);
        red(n)->click();
    }
    int redLabel() const { return panel.redCountLabel()->text().toInt(); }
    int blueLabel() const { return panel.blueCountLabel()->text().toInt(); }
    QStringList askedTexts() const
    {
        QStringList texts;
        for (const auto& a : prompts.asked)
            texts << a.text;
        return texts;
    }

    ScriptedPrompt prompts;
    ScratchStore scratch_;
    store::Store& store_;
    ui::Session session_;
    ui::SelectionPanel panel;
};

class PanelTest : public GamePanelTest {
protected:
    PanelTest() : GamePanelTest(SsqGame()) {}
};

class DltPanelTest : public GamePanelTest {
protected:
    DltPanelTest() : GamePanelTest(DltGame()) {}
};

} // namespace cq::test
