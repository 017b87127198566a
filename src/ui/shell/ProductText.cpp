/*
 * Joins fixed Chinese wording with the build's version macro or a game's UTF-8 name to make the
 * product's visible strings; nothing is kept between calls.
 */
#include "ProductText.h"

namespace cq::ui {

QString ProductNameAndVersion()
{
    return QStringLiteral("澄穹 ") + QStringLiteral(CQ_VERSION);
}

QString ProductVersion()
{
    return QStringLiteral("版本 ") + QStringLiteral(CQ_VERSION);
}

QString ProductTitleOf(const Game& game)
{
    return QStringLiteral("澄穹 · ") + QString::fromUtf8(game.name.data(), static_cast<qsizetype>(game.name.size()));
}

QString SwitchGameText(const Game& open)
{
    // Any game whose id is not Ssq gets the Ssq game as its other.
    const Game& other = open.id == GameId::Ssq ? DltGame() : SsqGame();
    return QStringLiteral("切换到") + QString::fromUtf8(other.name.data(), static_cast<qsizetype>(other.name.size()));
}

} // namespace cq::ui
