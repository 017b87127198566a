/*
 * Runs the log commands on a period's tickets: checking them against a draw, exporting them as
 * text, and printing them as a table. Each command reads its options, then calls the log layer,
 * which may be abandoned through AbandonOnStop. A returned run is handled in the same order:
 * abandoned, then missing or failed, then the result on stdout. The prize texts look up each level
 * in the draw's prize rule, and they tell a known amount, an amount never published and a fixed
 * amount that hangs on an unknown pool apart.
 */
#include "EngineCommandParts.h"
#include "TextTable.h"

#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogTable.h"
#include "log/PrizeTables.h"
#include "log/WinningsText.h"
#include "store/Schema.h"

namespace cq::cli {

namespace {

// One line per level reached (level, winning tickets, yuan won at it) in the
// levels of the draw's version of the prize rule, then the total: cost and
// the known winnings.
void printPrizeSummary(const PrizeSummary& s, const PrizeRule& rule, bool porcelain)
{
    // Levels with no winners are skipped. Porcelain prints "level winners yuan", with "-" for an
    // unknown amount; for example, two winners at level 3 of 3000 yuan gives "3 2 3000".
    for (int level = 1; level <= rule.levels; ++level) {
        if (s.winners[level] == 0)
            continue;
        if (porcelain)
            out() << level << ' ' << s.winners[level] << ' ' << YuanText(s.levelYuan[level], true) << '\n';
        else
            out() << QStringLiteral("%1 %2 注，奖金 %3%4")
                         .arg(log::PrizeLevelTitle(level, rule))
                         .arg(s.winners[level])
                         .arg(s.levelYuan[level] || !rule.level[level].yuan ? YuanText(s.levelYuan[level], false)
                                                                            : QStringLiteral("未定"))
                         .arg(s.levelYuan[level]              ? QStringLiteral(" 元")
                              : !rule.level[level].yuan       ? QStringLiteral("（未公布）")
                                                              : QStringLiteral("（上期奖池未知）"))
                  << '\n';
    }
    if (porcelain)
        out() << "total " << s.cost << ' ' << s.winnings << Qt::endl;
    else
        out() << log::PrizeTotalText(s, rule) << Qt::endl;
}

QString optionalText(const std::optional<std::int16_t>& v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

} // namespace

int CheckCommand(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    const bool zhuijia = args.flag(QStringLiteral("--zhuijia"));
    args.positional(0, 0);
    // --zhuijia is refused for a game whose zhuijiaYuan is 0.
    if (zhuijia && store.game().zhuijiaYuan == 0)
        throw UsageError{QStringLiteral("%1没有追加投注").arg(GameText(store.game().name)),
                         QStringLiteral("--zhuijia: %1 has no additional bet").arg(GameText(store.game().key))};
    const log::DrawCheckRun run = log::CheckDraw(store, period, AbandonOnStop, zhuijia);
    // The run is tested in order: abandoned, then no draw for the period, then any other error.
    if (run.abandoned)
        return ExitFailure;
    if (run.missing) {
        err() << log::MissingDrawMessage(period).simplified() << Qt::endl;
        return ExitFailure;
    }
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    if (args.porcelain())
        out() << run.scored << Qt::endl;
    else
        out() << QStringLiteral("第 %1 期核对了 %2 注").arg(period).arg(run.scored) << Qt::endl;
    printPrizeSummary(run.summary, *run.rule, args.porcelain());
    return ExitOk;
}

int ExportCommand(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    // Every field starts off, and each listed name turns one on. "serial,numbers" gives only those
    // two; the default is numbers and plus, and an empty --fields turns none on.
    ExportOptions options{false, false, false, false, false};
    const QString fields = args.option(QStringLiteral("--fields")).value_or(QStringLiteral("numbers,plus"));
    for (const QString& field : fields.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool* flag = field == QLatin1String("serial")      ? &options.serial
                   : field == QLatin1String("period")      ? &options.period
                   : field == QLatin1String("numbers")     ? &options.numbers
                   : field == QLatin1String("separator")   ? &options.separator
                   : field == QLatin1String("plus")        ? &options.plus
                                                           : nullptr;
        if (!flag)
            throw UsageError{QStringLiteral("没有导出字段 %1").arg(field),
                             QStringLiteral("unknown export field %1").arg(field)};
        *flag = true;
    }
    const QString path = args.option(QStringLiteral("--out")).value_or(log::DefaultExportPath());
    args.positional(0, 0);
    const log::ExportRun run = log::ExportLogText(store, period, options, path, AbandonOnStop);
    if (run.abandoned)
        return ExitFailure;
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    // Zero rows only adds a warning: the file path is still printed and the command succeeds.
    if (run.rows == 0)
        err() << "表格中没有该期的号码！" << Qt::endl;
    out() << run.path << Qt::endl;
    return ExitOk;
}

int LogCommand(store::Store& store, Arguments& args)
{
    // Unlike the other commands, period 0 is accepted here, and --mark takes -1..1 with default 0;
    // both are passed to LoadLogRows as given.
    const int period = args.intOption(QStringLiteral("--period"), 0, MaxPeriod);
    const int mark = args.intOption(QStringLiteral("--mark"), -1, 1, 0);
    const bool prizes = args.flag(QStringLiteral("--prizes"));
    args.positional(0, 0);
    // 红1 … 红6, 蓝 for 双色球; 前1 … 前5, 后1, 后2 for 大乐透.
    const Game& game = store.game();
    // The headings use the first character of each zone's name, and a single back column is left
    // unnumbered.
    const QString front = GameText(game.frontName).left(1);
    const QString back = GameText(game.backName).left(1);
    std::vector<TextTable::Column> columns{{QStringLiteral("序号"), 6}, {QStringLiteral("总期数"), 5}};
    for (int c = 1; c <= game.shape.frontCount; ++c)
        columns.push_back({front + QString::number(c), 2});
    for (int c = 1; c <= game.shape.backCount; ++c)
        columns.push_back({game.shape.backCount == 1 ? back : back + QString::number(c), 2});
    columns.insert(columns.end(), {{GameText(game.frontName) + QStringLiteral("中"), 1},
                                   {GameText(game.backName) + QStringLiteral("中"), 1},
                                   {QStringLiteral("ID"), 7},
                                   {QStringLiteral("缩水标记"), 2}});
    // Whether the row was checked as bought with 追加, where the game has it.
    const bool zhuijia = store::HasZhuijia(game);
    if (zhuijia)
        columns.push_back({QStringLiteral("追加"), 2});
    if (prizes)
        columns.insert(columns.end(), {{QStringLiteral("奖级"), 3}, {QStringLiteral("奖金"), 7}});
    TextTable table(columns, args.porcelain());
    log::PrizeTablesByPeriod tables(store.main(), game);
    for (const log::LogRow& r : log::LoadLogRows(store.main(), period, mark, game)) {
        QStringList fields{QString::number(r.serial), QString::number(r.period)};
        // numbers is read from index 1 to the shape's column count; index 0 is not printed.
        for (int c = 1; c <= game.shape.columns(); ++c)
            fields << QString::number(r.numbers[static_cast<std::size_t>(c)]);
        fields << optionalText(r.redHits) << optionalText(r.blueHit) << QString::number(r.id) << optionalText(r.mark);
        if (zhuijia) // - while unchecked, as the hits
            fields << (!r.redHits          ? QStringLiteral("-")
                       : args.porcelain() ? QString::number(r.zhuijia ? 1 : 0)
                       : r.zhuijia        ? QStringLiteral("是")
                                          : QStringLiteral("否"));
        if (prizes) {
            // The level (- for none) and the amount (- while unchecked or unknown).
            const log::RowPrize prize = tables.prizeOf(r);
            const QString none = QStringLiteral("-");
            // With no level, the amount is "0" once the row is checked, and "-" before that.
            if (prize.level == 0)
                fields << none << (prize.checked ? QStringLiteral("0") : none);
            else
                fields << (args.porcelain() ? QString::number(prize.level) : log::PrizeLevelTitle(prize.level, *prize.rule))
                       << (prize.yuan || args.porcelain() || !prize.rule->level[prize.level].yuan
                               ? YuanText(prize.yuan, args.porcelain())
                               : QStringLiteral("未定")); // a fixed amount that hangs on an unknown pool
        }
        table.row(fields);
    }
    out().flush();
    return ExitOk;
}

} // namespace cq::cli
