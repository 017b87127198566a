// The figures of the backtest's judgement as the player reads them, pinned
// case by case (written out by hand from the rules of each text).
#include "log/EfficiencyText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cq;

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

FilterEfficiency Interval(double low, double high)
{
    FilterEfficiency e;
    e.low = low;
    e.high = high;
    return e;
}
} // namespace

TEST(EfficiencyText, Numbers)
{
    const struct {
        const char* what;
        QString text;
        const char* expected;
    } cases[] = {
        // Shares of tickets: three figures, never exponents, and a share
        // short of all never "100%".
        {"share 0.123456", log::TicketShareText(0.123456), "12.3%"},
        {"share of one ticket in a draw's 17721088", log::TicketShareText(1.0 / 17721088), "0.00000564%"},
        {"share 0.995", log::TicketShareText(0.995), "99.5%"},
        {"share 0.9996", log::TicketShareText(0.9996), "99.96%"},
        {"share 0.9997", log::TicketShareText(0.9997000184187337), "99.97%"},
        {"share of all tickets but one", log::TicketShareText(1 - 1.0 / 17721088), "99.99999%"},
        {"share 1", log::TicketShareText(1.0), "100%"},
        {"share 0", log::TicketShareText(0.0), "0%"},
        {"no share", log::TicketShareText(NaN), "-"},
        // Ratios: three figures.
        {"ratio 0.9996", log::RatioText(0.9996), "1.00"},
        {"ratio 1.0003", log::RatioText(1.0003000715972186), "1.00"},
        {"ratio 0.912", log::RatioText(0.912), "0.912"},
        {"ratio 1.37", log::RatioText(1.374), "1.37"},
        {"ratio 9e-5", log::RatioText(9e-5), "0.0000900"},
        {"the largest ratio", log::RatioText(17721088), "17721088"},
        {"ratio 0", log::RatioText(0.0), "0"},
        {"no ratio", log::RatioText(NaN), "-"},
        // Intervals.
        {"998 of 1000 at 0.9997", log::RatioIntervalText(Interval(0.9940159019153371, 0.9999444887954498)),
         "0.994–1.00"},
        {"varying shares", log::RatioIntervalText(Interval(2.224131934941189, 3.0532181813791657)), "2.22–3.05"},
        {"never kept", log::RatioIntervalText(Interval(0.0, 0.1443150490110292)), "0–0.144"},
        {"no interval", log::RatioIntervalText(Interval(NaN, NaN)), "-"},
        // p-values: two figures; what would read 1.0 reads 1.
        {"p 0.9996", log::PValueText(0.9996), "1"},
        {"p 0.995", log::PValueText(0.995), "1"},
        {"p 0.9949", log::PValueText(0.9949), "0.99"},
        {"p 0.034", log::PValueText(0.0339976636760464), "0.034"},
        {"p 0.0517", log::PValueText(0.05174043263443322), "0.052"},
        {"p 1e-4", log::PValueText(1e-4), "0.00010"},
        {"p 9e-5", log::PValueText(9e-5), "<0.0001"},
        {"p 0", log::PValueText(0.0), "<0.0001"},
        {"no p", log::PValueText(NaN), "-"},
        // For scripts.
        {"porcelain 0.123456789", log::PorcelainNumber(0.123456789), "1.234568e-01"},
        {"porcelain 0", log::PorcelainNumber(0.0), "0.000000e+00"},
        {"porcelain none", log::PorcelainNumber(NaN), "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected)) << c.what;
}

// The p of a verdict is shown only beside a verdict; a test kept out of the
// correction has none to show.
TEST(EfficiencyText, PValuesOnlyBesideAVerdict)
{
    FilterEfficiency e;
    e.pBetter = 0.0339976636760464;
    e.pCorrected = 0.23798364573232478;
    e.draws = 30;
    e.keptDraws = 18;
    for (const auto& [verdict, shown] :
         {std::pair{EfficiencyVerdict::NoEvidence, true}, std::pair{EfficiencyVerdict::Better, true},
          std::pair{EfficiencyVerdict::NearlyEverything, false}, std::pair{EfficiencyVerdict::NotTested, false}}) {
        e.verdict = verdict;
        EXPECT_EQ(log::VerdictPValueText(e, e.pBetter), shown ? QStringLiteral("0.034") : QStringLiteral("-"));
        EXPECT_EQ(log::VerdictPValueText(e, e.pCorrected), shown ? QStringLiteral("0.24") : QStringLiteral("-"));
    }
    EXPECT_EQ(log::TestedShareText(e), QStringLiteral("18/30 期（60.0%）"));
    e.draws = e.keptDraws = 0;
    EXPECT_EQ(log::TestedShareText(e), QStringLiteral("-"));
}

// What chance alone gives among many tests, and the warning on draws that
// may have served to choose the settings.
TEST(EfficiencyText, ManyTestsAndTheTuningWarning)
{
    EXPECT_TRUE(log::ManyTestsText(11).contains(QStringLiteral("同时检验了 11 项")));
    EXPECT_TRUE(log::ManyTestsText(11).contains(QStringLiteral("平均也会有 0.55 项")));
    EXPECT_TRUE(log::ManyTestsText(4).contains(QStringLiteral("0.20 项")));
    EXPECT_TRUE(log::ManyTestsText(1).contains(QStringLiteral("5% 的机会")));
    EXPECT_EQ(log::ManyTestsText(0), QStringLiteral("没有可以检验的过滤项。"));

    EXPECT_TRUE(log::TuningWarningText(0, 100, 3493, false).isEmpty());
    const QString all = log::TuningWarningText(100, 100, 3493, false);
    EXPECT_TRUE(
        all.startsWith(QStringLiteral("注意：用来判断的 100 期全都在过滤设置最后一次更改（第 3493 期开奖之后）之前")));
    EXPECT_TRUE(all.contains(QStringLiteral("什么也证明不了")));
    const QString some = log::TuningWarningText(3, 10, 3490, true);
    EXPECT_TRUE(some.contains(QStringLiteral("用来判断的 10 期中有 3 期")));
    EXPECT_TRUE(some.contains(QStringLiteral("只有挑选设置时确实没有看过它们")));
}
