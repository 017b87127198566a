/*
 * Serves two commands that read and change the stored filter settings of the current game.
 * SettingsCommand loads the stored settings and then does one of three things: it prints them,
 * flips one selection slot of a parameter kind or zone and saves, or sets one number's mark or
 * zone letter and writes the settings together with a matching cell of the distribution table in
 * one transaction. UnlikelyCommand prints each pass's front and back numbers for a chosen period.
 * The helpers turn slot selections and number bit sets into the text these commands print.
 */
#include "EngineCommandParts.h"

#include "analysis/Settings.h"
#include "history/Distribution.h"
#include "history/UnlikelyForPeriod.h"
#include "store/NumberMarksTable.h"
#include "store/Sql.h"

namespace cq::cli {

namespace {

// Every action starts from the stored settings, so a save rewrites the one changed value and keeps
// the rest as loaded.
FilterSettings storedSettings(store::Store& store)
{
    FilterSettings settings;
    analysis::LoadSettings(store.main(), settings, store.game());
    return settings;
}

// Gives one character per slot, starting at slot 1, so slot 0 is never printed. With three slots
// and slots 1 and 3 selected the result is "101".
QString slotFlags(const Slots& slots)
{
    QString flags;
    for (int s = 1; s <= SlotCount; ++s)
        flags += slots[s].selected ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void showSettings(const FilterSettings& s, const Game& game)
{
    for (int k = 1; k <= ParamKindCount; ++k)
        out() << "kind " << k << ' ' << slotFlags(s.params.kind[k].slot) << ' '
              << QString::fromStdString(s.params.kind[k].name).trimmed() << '\n';
    for (int z = 1; z <= ZoneCount; ++z)
        out() << "zone " << QChar(u'A' + z - 1) << ' ' << slotFlags(s.zones.zone[z].slot) << ' '
              << (s.zones.zone[z].enabled ? "enabled" : "disabled") << ' '
              << QString::fromStdString(s.zones.zone[z].name) << '\n';
    // Prints every position of the ticket, with "-" where no zone or mark is set.
    for (int i = 1; i <= game.shape.positions(); ++i) {
        const QString zone = store::MarkText(s.marks.number[i].zone);
        const QString option = store::MarkText(s.marks.number[i].option);
        out() << "number " << i << ' ' << (zone.isEmpty() ? QStringLiteral("-") : zone) << ' '
              << (option.isEmpty() ? QStringLiteral("-") : option) << '\n';
    }
    out().flush();
}

// Bit n stands for number n, so bit 0 is never read and bits above max are ignored. Bits 3 and 12
// give "03,12"; no bit set gives "-".
QString numberSet(std::uint64_t bits, int max)
{
    QStringList numbers;
    for (int n = 1; n <= max; ++n) {
        if (bits & (std::uint64_t{1} << n))
            numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(QLatin1Char(','));
}

} // namespace

int SettingsCommand(store::Store& store, Arguments& args)
{
    const QStringList words = args.positional(1, 4);
    FilterSettings s = storedSettings(store);
    const QString& action = words[0];
    // show is accepted only with no further word.
    if (action == QLatin1String("show") && words.size() == 1) {
        showSettings(s, store.game());
        return ExitOk;
    }
    // Only slot may have four words, and slot needs all four; mark and zone need three. A
    // four-word mark or zone gets past this check and is turned away by the NUMBER check below. An
    // unknown action of three words reaches the final else only after that check.
    if (words.size() != 4 && !(words.size() == 3 && action != QLatin1String("slot")))
        throw UsageError{
            QStringLiteral("settings 后面只能是 show、slot KIND SLOT on|off、mark NUMBER √|×|- 或 zone NUMBER A…J|-"),
            QStringLiteral("settings show | slot KIND SLOT on|off | mark NUMBER √|×|- | zone NUMBER A…J|-")};
    bool ok = false;
    if (action == QLatin1String("slot") && words.size() == 4) {
        // SLOT is checked before KIND, so a bad slot or on/off word reports the slot usage even
        // when KIND is wrong too.
        const int slot = words[2].toInt(&ok);
        if (!ok || slot < 1 || slot > SlotCount || (words[3] != QLatin1String("on") && words[3] != QLatin1String("off")))
            throw UsageError{QStringLiteral("用法：settings slot KIND SLOT on|off（SLOT 是 1–20）"),
                             QStringLiteral("settings slot KIND SLOT on|off (SLOT 1-20)")};
        const int kind = words[1].toInt(&ok);
        // A number in 1..ParamKindCount names a parameter kind. Otherwise a single character that
        // ZoneOfLetter maps to a non-zero zone names that zone, and anything else is rejected.
        const int zone = words[1].size() == 1 ? ZoneOfLetter(words[1].front().unicode()) : 0;
        Slots* slots = ok && kind >= 1 && kind <= ParamKindCount ? &s.params.kind[kind].slot
                     : zone != 0                                  ? &s.zones.zone[zone].slot
                                                                  : nullptr;
        if (!slots)
            throw UsageError{QStringLiteral("KIND 是参数种类 1–8 或区间字母 A–J"),
                             QStringLiteral("KIND is a parameter kind 1-8 or a zone letter A-J")};
        (*slots)[slot].selected = words[3] == QLatin1String("on");
        // A slot change touches only the settings, so it is saved without the distribution table
        // and without a transaction.
        analysis::SaveSettings(store.main(), s);
        return ExitOk;
    }
    // The fronts first, then the backs: 34–49 are 双色球's blues 1–16, 36–47 大乐透's backs 1–12.
    const Game& game = store.game();
    const int number = words[1].toInt(&ok);
    if (!ok || number < 1 || number > game.shape.positions() || words.size() != 3)
        throw UsageError{QStringLiteral("NUMBER 是 1–%1（%2–%1 是%3 1–%4）")
                             .arg(game.shape.positions())
                             .arg(game.shape.backPosition(1))
                             .arg(GameText(game.backName))
                             .arg(game.shape.backMax),
                         QStringLiteral("NUMBER is 1-%1 (%2-%1: the %3 1-%4)")
                             .arg(game.shape.positions())
                             .arg(game.shape.backPosition(1))
                             .arg(game.id == GameId::Ssq ? QStringLiteral("blues") : QStringLiteral("backs"))
                             .arg(game.shape.backMax)};
    // "-" becomes an empty value, which clears the mark or zone and is accepted by both branches.
    const QString value = words[2] == QLatin1String("-") ? QString() : words[2];
    const char32_t mark = store::MarkCharacter(value);
    QString rowKey;
    if (action == QLatin1String("mark")) {
        // An empty value clears the mark; any other value must be MarkMust or MarkExclude.
        if (!value.isEmpty() && mark != MarkMust && mark != MarkExclude)
            throw UsageError{QStringLiteral("标记只能是 √、× 或 -"), QStringLiteral("a mark is √, × or -")};
        s.marks.number[number].option = mark;
        rowKey = history::CurrentRowKey;
    } else if (action == QLatin1String("zone")) {
        // A zone is one character that ZoneOfLetter maps to a non-zero zone.
        if (!value.isEmpty() && (value.size() != 1 || ZoneOfLetter(mark) == 0))
            throw UsageError{QStringLiteral("区间只能是字母 A–J 或 -"), QStringLiteral("a zone is a letter A-J or -")};
        s.marks.number[number].zone = mark;
        rowKey = history::ZoneRowKey;
    } else {
        throw UsageError{QStringLiteral("settings 没有操作 %1").arg(action),
                         QStringLiteral("unknown settings action %1").arg(action)};
    }
    // Both files in one transaction: the mark lands in both or in neither.
    store::Transaction tx(store.main());
    analysis::WriteSettings(store.main(), s);
    // The cell for this number in the row chosen by rowKey gets the same text, which is empty for
    // "-".
    history::WriteSpecialCell(store.main(), rowKey, number, value, store::DistributionSchemaName, game);
    tx.commit();
    return ExitOk;
}

int UnlikelyCommand(store::Store& store, Arguments& args)
{
    // --period is limited to 1..MaxPeriod, and no positional word is allowed.
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    args.positional(0, 0);
    // "pass N reds … blues …" for 双色球, "pass N fronts … backs …" for 大乐透.
    const Game& game = store.game();
    const bool ssq = game.id == GameId::Ssq;
    const auto passes = history::UnlikelyPassesForPeriod(store.main(), period, game);
    // Passes are numbered from 1. The reds and blues bit sets hold the fronts and backs for either
    // game; only the labels change.
    for (std::size_t i = 0; i < passes.size(); ++i)
        out() << "pass " << i + 1 << (ssq ? " reds " : " fronts ") << numberSet(passes[i].reds, game.shape.frontMax)
              << (ssq ? " blues " : " backs ") << numberSet(passes[i].blues, game.shape.backMax) << '\n';
    out().flush();
    return ExitOk;
}

} // namespace cq::cli
