#include "EfficiencyText.h"

#include <algorithm>
#include <cmath>

namespace cq::log {

namespace {

// Fixed notation with the given significant figures.
QString significant(double v, int figures)
{
    if (v == 0 || !std::isfinite(v))
        return QString::number(v, 'f', 0);
    const auto decimalsFor = [&](double x) {
        return std::clamp(figures - 1 - static_cast<int>(std::floor(std::log10(std::fabs(x)))), 0, 12);
    };
    // 0.9996 is "1.00", not "1.000": the figures of the value as rounded.
    const int decimals = decimalsFor(QString::number(v, 'f', decimalsFor(v)).toDouble());
    return QString::number(v, 'f', decimals);
}

} // namespace

QString EfficiencyTitle(int test)
{
    return test == EfficiencyOfAll ? QStringLiteral("全部过滤") : QString::fromUtf8(BacktestTestTitle(test));
}

QString TicketShareText(double share)
{
    if (std::isnan(share))
        return QStringLiteral("-");
    return significant(100 * share, 3) + QLatin1Char('%');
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
    if (p >= 0.995) // two figures would say 1.0
        return QStringLiteral("1");
    if (p < 1e-4)
        return QStringLiteral("<0.0001");
    return significant(p, 2);
}

QString PorcelainNumber(double v)
{
    return std::isnan(v) ? QStringLiteral("-") : QString::number(v, 'e', 6);
}

} // namespace cq::log
