/*
 * Maps each parameter kind to its chart scale and marker count, and builds the marker tooltips.
 * For the Ssq game the scales come from a fixed table; for any other game they come from the
 * game's fixed bands. Every kind's tooltip ends with the same note.
 */
#include "ChartKinds.h"

namespace cq::ui::chart {

namespace {
const QString SelectedNote = QStringLiteral("  （有红线相连说明是被选中）");
}

namespace {
ChartScale ssqScale(int kind)
{
    switch (kind) {
    case KindSum: return {30, 170, 20};
    case KindSpan: return {5, 32, 14};
    case KindOdd: return {0, 6, 7};
    case KindDiagonal: return {0, 5, 6};
    // The repeat chart's marker count follows its slot count rather than a fixed number.
    case KindRepeat: return {0, 4, KindSlotCount(KindRepeat)};
    case KindTemperatureI: return {1, 15, 15};
    case KindTemperatureII: return {5, 20, 16};
    case KindBlue: return {1, 16, 16};
    default: return {};
    }
}
} // namespace

ChartScale ScaleOfKind(int kind, const Game& game)
{
    if (game.id == GameId::Ssq)
        return ssqScale(kind);
    // Kinds outside KindSum through KindBlue give a zero scale with no markers, as the Ssq table's
    // default does.
    if (kind < KindSum || kind > KindBlue)
        return {};
    // Slot 1 is the highest band, the last one the lowest.
    const int slots = KindSlotCount(kind, game);
    // The bottom of the scale is the last band's low end and the top is the first band's high end.
    return {FixedBand(kind, slots, game).low, FixedBand(kind, 1, game).high, slots};
}

QString KindMarkerTip(int kind, const Slot& slot, const Game& game)
{
    const QString low = QString::number(slot.low);
    switch (kind) {
    case KindSum: return QStringLiteral("设置本期和值范围: ") + low + QStringLiteral("~") + QString::number(slot.high) + SelectedNote;
    case KindSpan:
        return QStringLiteral("设置本期号码跨度范围: ") + low + QStringLiteral("~") + QString::number(slot.high) + SelectedNote;
    case KindOdd: return QStringLiteral("设置本期奇数个数: ") + low + SelectedNote;
    case KindDiagonal: return QStringLiteral("设置本期数字斜线范围: ") + low + SelectedNote;
    case KindRepeat: return QStringLiteral("设置本期与上期相同的号码个数: ") + low + SelectedNote;
    case KindTemperatureI: return QStringLiteral("设置本期温度参数I值: ") + low + SelectedNote;
    case KindTemperatureII: return QStringLiteral("设置本期温度参数II值: ") + low + SelectedNote;
    case KindBlue:
        // The back name is read from UTF-8 bytes of its stated size, and the value is padded to
        // two digits, so 7 shows as 07.
        return QStringLiteral("设置本期%1号码: ").arg(QString::fromUtf8(game.backName.data(), static_cast<qsizetype>(game.backName.size()))) +
               QStringLiteral("%1").arg(slot.low, 2, 10, QLatin1Char('0')) + SelectedNote;
    default: return {};
    }
}

QString ZoneMarkerTip(int count)
{
    return QStringLiteral("设置本区间将要开出的号码个数： ") + QString::number(count) + SelectedNote;
}

} // namespace cq::ui::chart
