/*
 * Formats the backtest's efficiency figures as short texts. Shares, ratios, intervals and p-values
 * go through one significant-figures helper, and not-a-number shows as "-". The last two functions
 * build the notes about many tests and about settings chosen on the judged draws.
 */
#include "EfficiencyText.h"

#include "WinningsText.h"

#include "core/ManyTests.h"

#include <algorithm>
#include <cmath>

namespace cq::log {

namespace {

// Fixed notation with the given significant figures.
QString significant(double v, int figures)
{
    // Zero, infinity and not-a-number have no logarithm to size the decimals by, so they print
    // with none.
    if (v == 0 || !std::isfinite(v))
        return QString::number(v, 'f', 0);
    const auto decimalsFor = [&](double x) {
        // Decimals are figures − 1 minus the decimal exponent, clamped to 0…12: 0.0456 at 3
        // figures has exponent −2, so 4 decimals; 1234 gives a negative count, clamped to 0.
        return std::clamp(figures - 1 - static_cast<int>(std::floor(std::log10(std::fabs(x)))), 0, 12);
    };
    // 0.9996 is "1.00", not "1.000": the figures of the value as rounded.
    const int decimals = decimalsFor(QString::number(v, 'f', decimalsFor(v)).toDouble());
    return QString::number(v, 'f', decimals);
}

} // namespace

QString EfficiencyTitle(int test)
{
    return EfficiencyTitle(test, SsqGame());
}

QString EfficiencyTitle(int test, const Game& game)
{
    if (test == EfficiencyOfAll)
        return QStringLiteral("全部过滤");
    const std::string_view title = BacktestTestTitle(test, game);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString TicketShareText(double share)
{
    if (std::isnan(share))
        return QStringLiteral("-");
    // Trace for share 0.99996: three figures give "100", so the loop adds decimals until the text
    // drops under 100, reaching "99.996" at three.
    QString text = significant(100 * share, 3);
    // Keeping almost every ticket is not keeping every one: show the figures
    // that tell them apart.
    for (int decimals = 1; share < 1 && text.toDouble() >= 100 && decimals <= 12; ++decimals)
        text = QString::number(100 * share, 'f', decimals);
    return text + QLatin1Char('%');
}

QString TestedShareText(const FilterEfficiency& e)
{
    return e.draws > 0 ? KeptShareText(e.keptDraws, e.draws) : QStringLiteral("-");
}

QString RatioText(double ratio)
{
    return std::isnan(ratio) ? QStringLiteral("-") : significant(ratio, 3);
}

QString RatioIntervalText(const FilterEfficiency& e)
{
    if (std::isnan(e.low) || std::isnan(e.high))
        return QStringLiteral("-");
    return significant(e.low, 3) + QStringLiteral("–") + significant(e.high, 3);
}

QString PValueText(double p)
{
    if (std::isnan(p))
        return QStringLiteral("-");
    if (p >= 0.995) // two figures would say 1.0
        return QStringLiteral("1");
    if (p < 1e-4)
        return QStringLiteral("<0.0001");
    return significant(p, 2);
}

QString VerdictPValueText(const FilterEfficiency& e, double p)
{
    // Only the Better and NoEvidence verdicts carry a p-value; every other verdict shows "-".
    const bool judged = e.verdict == EfficiencyVerdict::Better || e.verdict == EfficiencyVerdict::NoEvidence;
    return judged ? PValueText(p) : QStringLiteral("-");
}

QString PorcelainNumber(double v)
{
    return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'e', 6);
}

QString ManyTestsText(int judgedTests)
{
    if (judgedTests <= 0)
        return QStringLiteral("没有可以检验的过滤项。");
    // The expected count of chance findings uses EfficiencySignificance, shown with two decimals.
    const QString expected = QString::number(ExpectedFalseFindings(judgedTests, EfficiencySignificance), 'f', 2);
    if (judgedTests == 1)
        return QStringLiteral("只检验了 1 项：纯属运气时，它也有 5% 的机会得到 p < 0.05。");
    return QStringLiteral("同时检验了 %1 项：纯属运气时，不加校正平均也会有 %2 项得到 p < 0.05；"
                          "校正后的 p（Holm 法）让整张表出现哪怕一项“不太可能只是运气”的机会不超过 5%。")
        .arg(judgedTests)
        .arg(expected);
}

QString TuningWarningText(int seen, int judged, int changedAfter, bool heldOut)
{
    if (seen <= 0)
        return {};
    // Seen equal to judged says all of them; otherwise it gives both counts, e.g. 12 of 60.
    const QString which = seen == judged ? QStringLiteral("用来判断的 %1 期全都").arg(judged)
                                         : QStringLiteral("用来判断的 %1 期中有 %2 期").arg(judged).arg(seen);
    // Draws set apart only make the conclusions conditional; otherwise the warning says they prove
    // nothing.
    if (heldOut)
        return QStringLiteral("注意：%1在过滤设置最后一次更改（第 %2 期开奖之后）之前就已开出。"
                              "只有挑选设置时确实没有看过它们，这些结论才作数。")
            .arg(which)
            .arg(changedAfter);
    return QStringLiteral(
               "注意：%1在过滤设置最后一次更改（第 %2 期开奖之后）之前就已开出，设置可能正是看着它们挑出来的；"
               "用挑选时看过的期来判断，结论什么也证明不了；只有之后开出的期才能公平地判断它。")
        .arg(which)
        .arg(changedAfter);
}

} // namespace cq::log
