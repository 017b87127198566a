#include "EngineCommandParts.h"
#include "TextTable.h"

#include "log/DrawCheck.h"
#include "log/LogExport.h"
#include "log/LogTable.h"
#include "log/PrizeTables.h"
#include "log/WinningsText.h"

namespace cq::cli {

namespace {

// One line per level reached (level, winning tickets, yuan won at it), then
// the total: cost and the known winnings.
void printPrizeSummary(const PrizeSummary& s, bool porcelain)
{
    for (int level = 1; level <= TemporaryPrizeLevel; ++level) {
        if (s.winners[level] == 0)
            continue;
        if (porcelain)
            out() << level << ' ' << s.winners[level] << ' ' << YuanText(s.levelYuan[level], true) << '\n';
        else
            out() << QStringLiteral("%1 %2 注，奖金 %3%4")
                         .arg(log::PrizeLevelTitle(level))
                         .arg(s.winners[level])
                         .arg(YuanText(s.levelYuan[level], false))
                         .arg(s.levelYuan[level] ? QStringLiteral(" 元") : QStringLiteral("（未公布）"))
                  << '\n';
    }
    if (porcelain)
        out() << "total " << s.cost << ' ' << s.winnings << Qt::endl;
    else
        out() << log::PrizeTotalText(s) << Qt::endl;
}

QString optionalText(const std::optional<std::int16_t>& v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

} // namespace

int CheckCommand(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    args.positional(0, 0);
    const log::DrawCheckRun run = log::CheckDraw(store, period, AbandonOnStop);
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
    printPrizeSummary(run.summary, args.porcelain());
    return ExitOk;
}

int ExportCommand(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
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
    if (run.rows == 0)
        err() << "表格中没有该期的号码！" << Qt::endl;
    out() << run.path << Qt::endl;
    return ExitOk;
}

int LogCommand(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 0, MaxPeriod);
    const int mark = args.intOption(QStringLiteral("--mark"), -1, 1, 0);
    const bool prizes = args.flag(QStringLiteral("--prizes"));
    args.positional(0, 0);
    std::vector<TextTable::Column> columns{{QStringLiteral("序号"), 6}, {QStringLiteral("总期数"), 5}, {QStringLiteral("红1"), 2},
                     {QStringLiteral("红2"), 2}, {QStringLiteral("红3"), 2}, {QStringLiteral("红4"), 2},
                     {QStringLiteral("红5"), 2}, {QStringLiteral("红6"), 2}, {QStringLiteral("蓝"), 2},
                     {QStringLiteral("红球中"), 1}, {QStringLiteral("蓝球中"), 1}, {QStringLiteral("ID"), 7},
                     {QStringLiteral("缩水标记"), 2}};
    if (prizes)
        columns.insert(columns.end(), {{QStringLiteral("奖级"), 3}, {QStringLiteral("奖金"), 7}});
    TextTable table(columns, args.porcelain());
    log::PrizeTablesByPeriod tables(store.main());
    for (const log::LogRow& r : log::LoadLogRows(store.main(), period, mark)) {
        QStringList fields{QString::number(r.serial), QString::number(r.period)};
        for (int c = 1; c <= 7; ++c)
            fields << QString::number(r.numbers[c]);
        fields << optionalText(r.redHits) << optionalText(r.blueHit) << QString::number(r.id) << optionalText(r.mark);
        if (prizes) {
            // The level (- for none) and the amount (- while unchecked or unknown).
            const log::RowPrize prize = tables.prizeOf(r);
            const QString none = QStringLiteral("-");
            if (prize.level == 0)
                fields << none << (prize.checked ? QStringLiteral("0") : none);
            else
                fields << (args.porcelain() ? QString::number(prize.level) : log::PrizeLevelTitle(prize.level))
                       << YuanText(prize.yuan, args.porcelain());
        }
        table.row(fields);
    }
    out().flush();
    return ExitOk;
}

} // namespace cq::cli
