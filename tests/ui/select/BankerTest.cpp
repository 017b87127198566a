/*
 * Tests the number panel's banker handling and its prompts: unticking a plain red offers it as a
 * banker, a seventh banker is refused, unlikely reds and blues are asked about before they are
 * taken, and the selection check wants six reds and one blue. Each test queues answers with
 * prompts.answerNext and reads back prompts.asked, so the order of questions is checked along with
 * each box's tick, tag and colour and the panel's counts.
 */
#include "PanelFixture.h"

#include "ui/select/NumberColours.h"

using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;
namespace colours = ui::select;

namespace {
const QString InfoTitle = QStringLiteral("信息提示");
} // namespace

TEST_F(PanelTest, UntickingAPlainRedOffersItAsBanker)
{
    struct Case {
        PromptAnswer answer;
        bool ticked;
        bool banker;
        QColor colour;
    };
    // Yes keeps red 5 ticked as a banker with the DM tag and the banker colour; No unticks it as a
    // plain red.
    for (const Case& c : {Case{PromptAnswer::Yes, true, true, colours::BankerYellow},
                          Case{PromptAnswer::No, false, false, colours::PlainRed}}) {
        SCOPED_TRACE(c.banker ? "Yes" : "No");
        ui::select::NumberBox* box = red(5);
        // Ticked first, whatever the previous case left, so the click below is an untick.
        if (!box->isChecked())
            box->click();
        // Cleared so only the untick's question is counted.
        prompts.asked.clear();
        prompts.answerNext(c.answer);
        box->click();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text, QStringLiteral("号码: 05 是否要设定为胆码?"));
        EXPECT_EQ(prompts.asked[0].title, InfoTitle);
        EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::YesNo);
        EXPECT_EQ(prompts.asked[0].icon, ui::PromptIcon::Information);
        EXPECT_EQ(box->isChecked(), c.ticked);
        EXPECT_EQ(box->tag(), c.banker ? QStringLiteral("DM") : QString());
        EXPECT_EQ(box->colour(), c.colour);
        EXPECT_EQ(panel.BankerCount(), c.banker ? 1 : 0);
        EXPECT_EQ(redLabel(), c.ticked ? 1 : 0);
        if (c.banker) { // clicking the banker again removes it without a question
            prompts.asked.clear();
            box->click();
            EXPECT_TRUE(prompts.asked.empty());
            EXPECT_FALSE(box->isChecked());
            EXPECT_EQ(box->tag(), QString());
            EXPECT_EQ(box->colour(), colours::PlainRed);
            EXPECT_EQ(panel.BankerCount(), 0);
            EXPECT_EQ(redLabel(), 0);
        }
    }
}

TEST_F(PanelTest, SeventhBankerIsRefusedAndStaysAPlainTick)
{
    tickRedRange(1, 7);
    for (int n = 1; n <= 6; ++n)
        makeBanker(n);
    ASSERT_EQ(panel.BankerCount(), 6);
    prompts.asked.clear();
    makeBanker(7);
    // The refusal is the second of the two prompts makeBanker(7) brings up.
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].text, QStringLiteral("呵呵,胆码最多允许有6个^_^"));
    EXPECT_EQ(prompts.asked[1].title, ui::AppTitle);
    EXPECT_EQ(prompts.asked[1].buttons, ui::PromptButtons::Ok);
    // The refused red keeps its tick and plain colour, and the counts stay at six bankers and
    // seven reds.
    EXPECT_TRUE(red(7)->isChecked());
    EXPECT_FALSE(red(7)->isBanker());
    EXPECT_EQ(red(7)->colour(), colours::PlainRed);
    EXPECT_EQ(panel.BankerCount(), 6);
    EXPECT_EQ(redLabel(), 7);

    const NumberSelection s = panel.selection();
    // Bit n stands for red n and bit 0 stays clear: 0xFE is bits 1 to 7, 0x7E bits 1 to 6.
    EXPECT_EQ(s.reds, 0xFEull);    // reds 1..7
    EXPECT_EQ(s.bankers, 0x7Eull); // reds 1..6
}

TEST_F(PanelTest, UnlikelyRedAnsweredNoIsUntickedThenOfferedAsBanker)
{
    red(9)->setColour(colours::UnlikelyRed);
    prompts.answerNext(PromptAnswer::No); // the unlikely question
    prompts.answerNext(PromptAnswer::No); // then the banker question of the nested untick
    red(9)->click();
    // The unlikely question comes first, then the banker question of the untick it causes.
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].text,
              QStringLiteral("根据概率统计,红码: 09 在第 3494 期出现的几率极低！确实要选取这个号码吗？"));
    EXPECT_EQ(prompts.asked[0].buttons, ui::PromptButtons::YesNo);
    EXPECT_EQ(prompts.asked[1].text, QStringLiteral("号码: 09 是否要设定为胆码?"));
    EXPECT_FALSE(red(9)->isChecked());
    EXPECT_EQ(redLabel(), 0);
    EXPECT_EQ(panel.BankerCount(), 0);
}

TEST_F(PanelTest, BankerIsOnlyMadeOfAnUnlikelyRedThatStaysTicked)
{
    // Yes to the banker question re-ticks the red; the nested click asks the
    // unlikely question, and No takes the tick back: no banker may be left
    // on an unticked box.
    red(9)->setColour(colours::UnlikelyRed);
    // The unlikely question is answered Yes, so red 9 is ticked without a banker.
    prompts.answerNext(PromptAnswer::Yes); // tick it anyway
    red(9)->click();
    prompts.answerNext(PromptAnswer::Yes); // banker? yes
    prompts.answerNext(PromptAnswer::No);  // unlikely: do not take it
    prompts.answerNext(PromptAnswer::No);  // banker of the nested untick: no
    red(9)->click();
    // Ending unticked with no banker and zero counts shows that the nested No outweighs the banker
    // Yes.
    EXPECT_FALSE(red(9)->isChecked());
    EXPECT_FALSE(red(9)->isBanker());
    EXPECT_EQ(panel.BankerCount(), 0);
    EXPECT_EQ(redLabel(), 0);
}

TEST_F(PanelTest, UnlikelyBlueAskedWithItsOwnWording)
{
    blue(4)->setColour(colours::UnlikelyBlue);
    // No first, then Yes: each click asks the same question, and the tick follows the answer.
    for (PromptAnswer answer : {PromptAnswer::No, PromptAnswer::Yes}) {
        prompts.asked.clear();
        prompts.answerNext(answer);
        blue(4)->click();
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].text,
                  QStringLiteral("根据概率统计,蓝码: 04 在第 3494 期出现的几率极低！确实要选取这个号码吗？"));
        EXPECT_EQ(blue(4)->isChecked(), answer == PromptAnswer::Yes);
        EXPECT_EQ(blueLabel(), answer == PromptAnswer::Yes ? 1 : 0);
    }
}

TEST_F(PanelTest, CheckSelectionCountsNeedsSixRedsAndOneBlue)
{
    struct Case {
        int reds, blues;
        bool enough;
    };
    // Five reds or no blue fail; six reds and one blue is the least that passes.
    for (const Case& c : {Case{5, 1, false}, Case{6, 0, false}, Case{6, 1, true}, Case{9, 3, true}}) {
        SCOPED_TRACE(testing::Message() << c.reds << " reds, " << c.blues << " blues");
        // Exact counts are set directly: reds 1 to c.reds and blues 1 to c.blues ticked, the rest
        // cleared.
        for (int n = 1; n <= 33; ++n)
            panel.setTicked(red(n), n <= c.reds);
        for (int n = 1; n <= 16; ++n)
            panel.setTicked(blue(n), n <= c.blues);
        // Hidden first, so the failing cases can show that the check brings the panel back up.
        panel.hide();
        prompts.asked.clear();
        // The check returns whether there are enough numbers and prompts only when there are not.
        EXPECT_EQ(panel.CheckSelectionCounts(), c.enough);
        if (c.enough) {
            EXPECT_TRUE(prompts.asked.empty());
        } else {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].text,
                      QStringLiteral("出错啦^_^红球号码至少要有6个,蓝球号码至少要有1个才可以!"));
            EXPECT_EQ(prompts.asked[0].title, InfoTitle);
            EXPECT_FALSE(panel.isHidden()) << "the panel comes up with the message";
        }
    }
}
