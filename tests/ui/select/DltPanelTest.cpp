// The number panel of 大乐透: 35 fronts and 12 backs, five bankers at most,
// and every count and message in the game's own terms.
#include "PanelFixture.h"

#include <QKeyEvent>
#include <QTest>

using namespace cq;
using namespace cq::test;
using ui::PromptAnswer;

namespace {

// Gathers the text of every label anywhere under the panel, so a test can look for a caption
// without knowing which label holds it.
QStringList LabelTexts(const QWidget& panel)
{
    QStringList texts;
    for (const QLabel* l : panel.findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

} // namespace

// Lookups run 1..35 and 1..12, and one past either end returns null, so the panel's ranges end
// where the game's do.
TEST_F(DltPanelTest, HoldsTheGamesNumbersUnderItsNames)
{
    for (int n = 1; n <= 35; ++n)
        ASSERT_NE(red(n), nullptr) << n;
    for (int n = 1; n <= 12; ++n)
        ASSERT_NE(blue(n), nullptr) << n;
    EXPECT_EQ(red(36), nullptr);
    EXPECT_EQ(blue(13), nullptr);
    EXPECT_EQ(red(35)->text(), QStringLiteral("35"));
    EXPECT_TRUE(LabelTexts(panel).contains(QStringLiteral("已选前区号码数：")));
    EXPECT_TRUE(LabelTexts(panel).contains(QStringLiteral("已选后区号码数：")));

    // Every box inside the panel's width, none over another.
    std::vector<QRect> places;
    for (int n = 1; n <= 35; ++n)
        places.push_back(red(n)->geometry());
    for (int n = 1; n <= 12; ++n)
        places.push_back(blue(n)->geometry());
    // Each pair is compared once, since j starts past i: the 47 boxes make 1081 checks, and each
    // box's right edge must stay within 505 pixels.
    for (std::size_t i = 0; i < places.size(); ++i) {
        EXPECT_LE(places[i].right(), 505) << i;
        for (std::size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " over " << j;
    }
}

TEST_F(DltPanelTest, ArrowsReachEveryFrontAndBack)
{
    panel.show();
    red(1)->setFocus();
    // Each key goes to whichever widget holds focus at that moment, so every press starts from
    // where the one before left the focus.
    const auto press = [this](int key) { QTest::keyClick(panel.focusWidget(), static_cast<Qt::Key>(key)); };
    press(Qt::Key_End);
    EXPECT_EQ(panel.focusWidget(), red(35));
    press(Qt::Key_Right); // from the last front on to the first back
    EXPECT_EQ(panel.focusWidget(), blue(1));
    press(Qt::Key_End);
    EXPECT_EQ(panel.focusWidget(), blue(12));
    press(Qt::Key_Right); // the last box stays
    EXPECT_EQ(panel.focusWidget(), blue(12));
    press(Qt::Key_Up);
    press(Qt::Key_Up); // the second row of backs, then the last row of fronts
    EXPECT_EQ(panel.focusWidget(), red(30));
    press(Qt::Key_Home);
    EXPECT_EQ(panel.focusWidget(), red(1));
}

TEST_F(DltPanelTest, CombinationsAreFiveFrontsWithTheBankersTimesEveryPairOfBacks)
{
    struct Case {
        int fronts, bankers, backs;
        std::int32_t combos; // C(fronts − bankers, 5 − bankers) × C(backs, 2)
    };
    // For example, {8, 2, 3, 60} gives C(6, 3) = 20 times C(3, 2) = 3, which is 60, and {9, 4, 4,
    // 30} gives 5 × 6. One back or four fronts make a binomial with too few items, so the count is
    // 0.
    for (const Case& c : {Case{7, 0, 2, 21}, Case{8, 2, 3, 60}, Case{9, 4, 4, 30}, Case{5, 5, 2, 1},
                          Case{6, 0, 1, 0}, Case{4, 0, 12, 0}}) {
        SCOPED_TRACE(testing::Message() << c.fronts << " fronts, " << c.bankers << " bankers, " << c.backs << " backs");
        // Every case starts from an empty panel. Bankers are clicked off first, then every tick is
        // cleared, so no banker or tick carries over from the case before.
        for (int n = 1; n <= 35; ++n) {
            if (red(n)->isBanker())
                red(n)->click();
            panel.setTicked(red(n), false);
        }
        for (int n = 1; n <= 12; ++n)
            panel.setTicked(blue(n), false);
        tickRedRange(1, c.fronts);
        // makeBanker clicks an already ticked front and answers Yes, so the bankers are always the
        // lowest of the ticked fronts.
        for (int n = 1; n <= c.bankers; ++n)
            makeBanker(n);
        tickBlueRange(1, c.backs);
        EXPECT_EQ(panel.BankerCount(), c.bankers);
        EXPECT_EQ(redLabel(), c.fronts);
        EXPECT_EQ(blueLabel(), c.backs);
        EXPECT_EQ(panel.ComboCount(), c.combos);
    }
}

TEST_F(DltPanelTest, SixthBankerIsRefused)
{
    tickRedRange(1, 6);
    for (int n = 1; n <= 5; ++n)
        makeBanker(n);
    ASSERT_EQ(panel.BankerCount(), 5);
    // The record is cleared here, so askedTexts below holds only what the refused sixth banker
    // asked.
    prompts.asked.clear();
    makeBanker(6);
    EXPECT_EQ(panel.BankerCount(), 5);
    EXPECT_FALSE(red(6)->isBanker());
    EXPECT_TRUE(askedTexts().contains(QStringLiteral("呵呵,胆码最多允许有5个^_^")));
}

TEST_F(DltPanelTest, GoNeedsFiveFrontsAndTwoBacks)
{
    tickRedRange(1, 5);
    tickBlueRange(1, 1);
    prompts.asked.clear();
    EXPECT_FALSE(panel.CheckSelectionCounts());
    EXPECT_EQ(askedTexts(), QStringList{QStringLiteral("出错啦^_^前区号码至少要有5个,后区号码至少要有2个才可以!")});
    // This ticks only back 2, which makes two backs and passes the check without any question.
    tickBlueRange(2, 2);
    prompts.asked.clear();
    EXPECT_TRUE(panel.CheckSelectionCounts());
    EXPECT_TRUE(prompts.asked.empty());
}
