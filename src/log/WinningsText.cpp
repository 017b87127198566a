/*
 * Builds the Chinese sentences for tickets, prize levels, winners and money totals. The overloads
 * that take a PrizeRule follow that version of a game's rule, and the others follow the default
 * game. Every money total goes through one shared sentence template.
 */
#include "WinningsText.h"

#include <QStringList>

namespace cq::log {

namespace {
QString moneyText(std::int64_t tickets, std::int64_t cost, std::int64_t winnings, const QString& note,
                  std::int64_t balance)
{
    // The note sits right after the winnings, so an empty note gives "中奖 45 元，盈亏 …".
    return QStringLiteral("共 %1 注，投入 %2 元，中奖 %3 元%4，盈亏 %5 元")
        .arg(tickets)
        .arg(cost)
        .arg(winnings)
        .arg(note)
        .arg(balance);
}
} // namespace

QString TicketText(const Combination& t, const GameShape& shape)
{
    QStringList fronts;
    QStringList backs;
    // Columns before firstBack are fronts. Each number is zero-padded to two places.
    for (int c = 1; c <= shape.columns(); ++c)
        (c < shape.firstBack() ? fronts : backs) << QStringLiteral("%1").arg(t[static_cast<std::size_t>(c)], 2, 10, QLatin1Char('0'));
    return fronts.join(QLatin1Char(' ')) + QStringLiteral(" + ") + backs.join(QLatin1Char(' '));
}

QString PrizeLevelTitle(int level)
{
    return QString::fromUtf8(PrizeLevelName(level));
}

QString PrizeLevelTitle(int level, const PrizeRule& rule)
{
    const std::string_view name = PrizeLevelName(rule, level);
    // The string is built from data and size, so the name does not need to end in a terminator.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString WinnersText(const PrizeCounts& winners)
{
    QStringList reached;
    // Walks levels 1 to TemporaryPrizeLevel and names only those with winners, joined by a
    // full-width comma.
    for (int level = 1; level <= TemporaryPrizeLevel; ++level)
        if (winners[static_cast<std::size_t>(level)] > 0)
            reached << QStringLiteral("%1 %2 注").arg(PrizeLevelTitle(level)).arg(winners[static_cast<std::size_t>(level)]);
    return reached.isEmpty() ? QStringLiteral("无") : reached.join(QStringLiteral("，"));
}

QString WinnersText(const PrizeCounts& winners, const PrizeRule& rule)
{
    QStringList reached;
    // Walks only the rule's own levels, so counts above rule.levels are never shown.
    for (int level = 1; level <= rule.levels; ++level)
        if (winners[static_cast<std::size_t>(level)] > 0)
            reached << QStringLiteral("%1 %2 注")
                           .arg(PrizeLevelTitle(level, rule))
                           .arg(winners[static_cast<std::size_t>(level)]);
    return reached.isEmpty() ? QStringLiteral("无") : reached.join(QStringLiteral("，"));
}

QString PrizeTotalText(const PrizeSummary& s)
{
    return moneyText(s.tickets, s.cost, s.winnings, s.floatingLeftOut ? QStringLiteral("（未计浮动奖金）") : QString(),
                     s.balance());
}

QString PrizeTotalText(const PrizeSummary& s, const PrizeRule& rule)
{
    bool floating = false;
    bool fixed = false;
    for (int level = 1; level <= rule.levels; ++level) {
        // A level is unpriced when it has winners but no amount in levelYuan. The rule then tells
        // which kind it is: a fixed amount in the rule means the level waits on an unknown
        // previous pool; no amount means it floats.
        if (s.winners[static_cast<std::size_t>(level)] == 0 || s.levelYuan[static_cast<std::size_t>(level)])
            continue;
        (rule.level[static_cast<std::size_t>(level)].yuan ? fixed : floating) = true;
    }
    // The pool-only note takes precedence over floatingLeftOut: with an unpriced fixed level, no
    // unpriced floating one and floatingLeftOut set, only the pool note appears.
    const QString note = fixed && floating ? QStringLiteral("（未计浮动奖金及上期奖池未知的固定奖金）")
                         : fixed           ? QStringLiteral("（未计上期奖池未知的固定奖金）")
                         : floating || s.floatingLeftOut ? QStringLiteral("（未计浮动奖金）")
                                                         : QString();
    return moneyText(s.tickets, s.cost, s.winnings, note, s.balance());
}

QString RejectingTestsText(std::uint16_t rejectedBy)
{
    return RejectingTestsText(rejectedBy, SsqGame());
}

QString RejectingTestsText(std::uint16_t rejectedBy, const Game& game)
{
    QStringList names;
    for (int t = 0; t < BacktestTestCount; ++t)
        if (rejectedBy >> t & 1) {
            const std::string_view title = BacktestTestTitle(t, game);
            names << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
        }
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

QString KeptShareText(std::int32_t kept, std::int32_t draws)
{
    return QStringLiteral("%1/%2 期（%3%）")
        .arg(kept)
        .arg(draws)
        .arg(QString::number(draws ? 100.0 * kept / draws : 0.0, 'f', 1));
}

QString BacktestTotalText(const BacktestSummary& s)
{
    return moneyText(s.tickets, s.cost, s.winnings,
                     s.drawsWithFloatingLeftOut > 0
                         ? QStringLiteral("（%1 期的浮动奖金未公布，未计）").arg(s.drawsWithFloatingLeftOut)
                         : QString(),
                     s.balance());
}

} // namespace cq::log
