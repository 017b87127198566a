/*
 * Moves filter settings between the database and FilterSettings: 参数表 rows hold the kinds' and
 * zones' selected slots, and 号码特性 holds the number marks. Loading fills the kinds and then the
 * zones in Index order, and then derives the zone enabled flags and the fixed bands. Writing first
 * compares the new settings with what is stored, so a real change is recorded before the rows are
 * overwritten.
 */
#include "Settings.h"

#include "SettingsChange.h"

#include "store/NumberMarksTable.h"
#include "store/Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace cq::analysis {

using store::Exec;

QStringList ChartListEntries(const Game& game)
{
    QStringList entries{QStringLiteral(" 码和走势线"), QStringLiteral(" 码距走势线"), QStringLiteral(" 奇偶走势线"),
                        QStringLiteral("  数字斜线"), QStringLiteral(" 直落号码数"), QStringLiteral(" 温度参数 I"),
                        QStringLiteral(" 温度参数II"), QStringLiteral(" 蓝码走势图")};
    // Only games other than 双色球 rename the back-number chart, using the game's backName.
    if (game.id != GameId::Ssq)
        entries[KindBlue - 1] =
            QStringLiteral(" %1走势图").arg(QString::fromUtf8(game.backName.data(), static_cast<qsizetype>(game.backName.size())));
    return entries;
}

namespace {
QString slotColumn(int slot)
{
    // Slot s maps to the zero-padded column s - 1: slot 1 is "00" and slot 12 is "11".
    return QStringLiteral("%1").arg(slot - 1, 2, 10, QLatin1Char('0'));
}

bool selectedText(const QVariant& cell)
{
    const QString text = cell.toString();
    // A null, empty or "0" cell is unselected; any other text counts as selected, which matches
    // the "1"/"0" that WriteSettings stores.
    return !cell.isNull() && !text.isEmpty() && text != QLatin1String("0");
}
} // namespace

void LoadSettings(const QSqlDatabase& db, FilterSettings& settings, const Game& game)
{
    const QStringList chartNames = ChartListEntries(game);
    QSqlQuery rows = Exec(db, QStringLiteral("SELECT * FROM 参数表 ORDER BY \"Index\" ASC"));
    int row = 0;
    // Rows beyond the kinds and zones are ignored; with fewer rows, the remaining kinds and zones
    // keep their current flags.
    while (rows.next() && row < ParamKindCount + ZoneCount) {
        Slots* slots = nullptr;
        if (row < ParamKindCount) {
            slots = &settings.params.kind[row + 1].slot;
            // Kind names come from the chart list, not the table; zone names come from the 参数名称
            // column.
            settings.params.kind[row + 1].name = chartNames[row].toStdString();
        } else {
            Zone& zone = settings.zones.zone[row - ParamKindCount + 1];
            zone.name = rows.value(QStringLiteral("参数名称")).toString().toStdString();
            slots = &zone.slot;
        }
        for (int s = 1; s <= SlotCount; ++s)
            (*slots)[s].selected = selectedText(rows.value(slotColumn(s)));
        ++row;
    }

    settings.marks = store::LoadNumberMarks(db);
    // Zone enabled flags follow from the marks just loaded, so this call must come after
    // LoadNumberMarks.
    RecomputeZoneEnabled(settings.marks, settings.zones);
    ApplyFixedBands(settings.params, game);
}

void SaveSettings(const QSqlDatabase& db, const FilterSettings& settings)
{
    store::Transaction tx(db);
    WriteSettings(db, settings);
    tx.commit();
}

void WriteSettings(const QSqlDatabase& db, const FilterSettings& settings)
{
    // Settings written as they were stored change nothing the backtest judges by.
    FilterSettings stored;
    // The stored copy must be read before any update below. It is loaded with the default game,
    // which affects only the bands, and SettingsChanged does not compare bands.
    LoadSettings(db, stored);
    if (SettingsChanged(settings, stored))
        RecordSettingsChange(db);
    QSqlQuery marks(db);
    marks.prepare(QStringLiteral("UPDATE 号码特性 SET 所属区间=?, 选项=? WHERE \"Index\"=?"));
    for (int i = 1; i <= NumberCount; ++i) {
        Exec(marks, {store::MarkText(settings.marks.number[i].zone), store::MarkText(settings.marks.number[i].option),
                     i});
    }
    QString assignments;
    for (int s = 1; s <= SlotCount; ++s)
        assignments += QStringLiteral("%1\"%2\"=?").arg(s > 1 ? QStringLiteral(",") : QString(), slotColumn(s));
    QSqlQuery flags(db);
    flags.prepare(QStringLiteral("UPDATE 参数表 SET %1 WHERE \"Index\"=?").arg(assignments));
    // Rows are matched by Index from 0 upward, kinds first and then zones, the same order
    // LoadSettings reads them in.
    for (int index = 0; index < ParamKindCount + ZoneCount; ++index) {
        const Slots& slots = index < ParamKindCount ? settings.params.kind[index + 1].slot
                                                    : settings.zones.zone[index - ParamKindCount + 1].slot;
        QVariantList values;
        for (int s = 1; s <= SlotCount; ++s)
            values << (slots[s].selected ? QStringLiteral("1") : QStringLiteral("0"));
        values << index;
        Exec(flags, values);
    }
}

void CopySettings(const FilterSettings& from, FilterSettings& to)
{
    to.params = from.params;
    to.marks = from.marks;
    for (int z = 1; z <= ZoneCount; ++z) {
        // Each destination zone keeps its own colour; everything else in the zone is overwritten.
        const std::uint32_t colour = to.zones.zone[z].colour;
        to.zones.zone[z] = from.zones.zone[z];
        to.zones.zone[z].colour = colour;
    }
}

bool SettingsChanged(const FilterSettings& current, const FilterSettings& defaults)
{
    for (int s = 1; s <= SlotCount; ++s) {
        for (int k = 1; k <= ParamKindCount; ++k) {
            if (current.params.kind[k].slot[s].selected != defaults.params.kind[k].slot[s].selected)
                return true;
        }
        for (int z = 1; z <= ZoneCount; ++z) {
            if (current.zones.zone[z].slot[s].selected != defaults.zones.zone[z].slot[s].selected)
                return true;
        }
    }
    for (int i = 1; i <= NumberCount; ++i) {
        if (current.marks.number[i].option != defaults.marks.number[i].option
            || current.marks.number[i].zone != defaults.marks.number[i].zone)
            return true;
    }
    return false;
}

} // namespace cq::analysis
