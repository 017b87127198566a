#include "PanelFixture.h"


using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;

TEST_F(PanelTest, ComboCountFollowsTicksBankersAndBlues)
{
    struct Case {
        int reds, bankers, blues;
        std::int32_t combos;
    };
    // Bankers are taken from the lowest reds; no blue counts red combinations alone.
    for (const Case& c : {Case{10, 2, 3, 210}, Case{12, 0, 16, 14784}, Case{8, 0, 0, 28}, Case{7, 3, 2, 8},
                          Case{6, 6, 1, 1}, Case{5, 0, 4, 0}}) {
        SCOPED_TRACE(testing::Message() << c.reds << " reds, " << c.bankers << " bankers, " << c.blues << " blues");
        for (int n = 1; n <= 33; ++n) {
            if (red(n)->isBanker())
                red(n)->click(); // removes the banker and the tick
            panel.setTicked(red(n), false);
        }
        for (int n = 1; n <= 16; ++n)
            panel.setTicked(blue(n), false);
        tickRedRange(1, c.reds);
        for (int n = 1; n <= c.bankers; ++n) {
            makeBanker(n);
        }
        tickBlueRange(1, c.blues);
        EXPECT_EQ(panel.BankerCount(), c.bankers);
        EXPECT_EQ(redLabel(), c.reds);
        EXPECT_EQ(blueLabel(), c.blues);
        EXPECT_EQ(panel.ComboCount(), c.combos);
    }
}

TEST_F(PanelTest, TickAfterALargeSelectionAsksFirst)
{
    tickRedRange(1, 20); // C(20, 6) = 38760: no question yet
    ASSERT_TRUE(prompts.asked.empty());
    // Each tick looks at the count the previous click left: the third blue is
    // the first to find more than 50000 (38760 × 2).
    for (int i = 0; i < 14; ++i)
        prompts.answerNext(PromptAnswer::Yes);
    tickBlueRange(1, 16);
    ASSERT_EQ(prompts.asked.size(), 14u);
    EXPECT_EQ(prompts.asked[0].text,
              QStringLiteral("所有号码的全部组合已经超过 77520 注!运算过程将会用较长的时间,要继续吗?"));
    ASSERT_EQ(panel.ComboCount(), 620160);

    const QString question = QStringLiteral("所有号码的全部组合已经超过 620160 注!运算过程将会用较长的时间,要继续吗?");
    // Yes keeps the tick; No takes it back (and the untick offers the banker question).
    prompts.asked.clear();
    prompts.answerNext(PromptAnswer::No);
    prompts.answerNext(PromptAnswer::No);
    red(21)->click();
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text, question);
    EXPECT_EQ(prompts.asked[0].icon, ui::PromptIcon::Warning);
    EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::YesNo);
    EXPECT_EQ(prompts.asked[1].text, QStringLiteral("号码: 21 是否要设定为胆码?"));
    EXPECT_FALSE(red(21)->isChecked());
    EXPECT_EQ(redLabel(), 20);
    EXPECT_EQ(panel.ComboCount(), 620160);

    prompts.asked.clear();
    prompts.answerNext(PromptAnswer::Yes);
    red(21)->click();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, question);
    EXPECT_TRUE(red(21)->isChecked());
    EXPECT_EQ(redLabel(), 21);
    EXPECT_EQ(panel.ComboCount(), 54264 * 16);
}
