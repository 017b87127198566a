#include "Cli.h"
#include "StopSignals.h"
#include "TerminalProgress.h"
#include "TextTable.h"

#include "analysis/Backtest.h"
#include "analysis/PeriodSettings.h"
#include "analysis/Settings.h"
#include "analysis/SettingsChange.h"
#include "core/SelectionCount.h"
#include "history/Distribution.h"
#include "history/UnlikelyForPeriod.h"
#include "log/DrawCheck.h"
#include "log/EfficiencyText.h"
#include "log/LogExport.h"
#include "log/LogGeneration.h"
#include "log/LogShrink.h"
#include "log/LogTable.h"
#include "log/PrizeTables.h"
#include "log/WinningsText.h"
#include "store/FileSafety.h"
#include "store/NumberMarksTable.h"
#include "store/Sql.h"

#include <QFileInfo>
#include <QVariant>

#include <map>

namespace cq::cli {

namespace {

constexpr int MaxPeriod = 1 << 30;

// "3,7,12" → the numbers, each within 1..max, without repeats.
std::vector<int> numberList(const QString& option, const QString& text, int max)
{
    std::vector<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > max || std::find(numbers.begin(), numbers.end(), n) != numbers.end())
            throw UsageError{QStringLiteral("%1：号码须在 1 到 %2 之间，每个号码只能出现一次").arg(option).arg(max),
                             QStringLiteral("%1: numbers from 1 to %2, each once").arg(option).arg(max)};
        numbers.push_back(n);
    }
    return numbers;
}

FilterSettings storedSettings(store::Store& store)
{
    FilterSettings settings;
    analysis::LoadSettings(store.main(), settings);
    return settings;
}

int reportGeneration(const log::GenerationRun& run, int period, bool porcelain)
{
    if (run.abandoned)
        return ExitFailure; // interrupted: nothing was written
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    if (run.outcome == SearchOutcome::LimitReached)
        err() << "哇,已经超过50000注了!再选也没什么实际意义,不如缩小参数范围再重来^_^" << Qt::endl;
    if (porcelain)
        out() << run.written << Qt::endl;
    else
        out() << QStringLiteral("第 %1 期写入 %2 注，该期日志共 %3 注").arg(period).arg(run.written).arg(run.periodRows)
              << Qt::endl;
    return ExitOk;
}

// Counts the tickets written so far on the terminal; a stop signal ends the run.
bool showWritten(TerminalProgress& progress, const GenerationProgress& p)
{
    progress.show(p.written);
    return StopWanted();
}

// A run ended by a stop signal is given up whole.
bool abandonOnStop()
{
    return StopWanted();
}

int generate(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    const auto existing = args.flag(QStringLiteral("--keep")) ? log::ExistingRows::Keep : log::ExistingRows::Delete;
    const bool search = args.flag(QStringLiteral("--search"));
    const auto reds = args.option(QStringLiteral("--reds"));
    const auto blues = args.option(QStringLiteral("--blues"));
    const auto bankers = args.option(QStringLiteral("--bankers"));
    args.positional(0, 0);
    if (search) {
        if (reds || blues || bankers)
            throw UsageError{QStringLiteral("给了 --search 就不能再给号码"),
                             QStringLiteral("--search takes no numbers")};
        const FilterSettings settings = analysis::SettingsForPeriod(store, period);
        HistoryWindow window;
        TerminalProgress progress(QStringLiteral("已生成"));
        return reportGeneration(log::RunSearch(
                                    store, period, settings, window, existing,
                                    [&](const GenerationProgress& p) { return showWritten(progress, p); },
                                    abandonOnStop),
                                period, args.porcelain());
    }
    if (!reds || !blues)
        throw UsageError{QStringLiteral("请给出 --search，或者同时给出 --reds 和 --blues"),
                         QStringLiteral("give --search, or --reds and --blues")};
    NumberSelection selection;
    const std::vector<int> redList = numberList(QStringLiteral("--reds"), *reds, 33);
    const std::vector<int> blueList = numberList(QStringLiteral("--blues"), *blues, 16);
    const std::vector<int> bankerList = bankers ? numberList(QStringLiteral("--bankers"), *bankers, 33) : std::vector<int>{};
    for (int n : redList)
        selection.reds |= std::uint64_t{1} << n;
    for (int n : blueList)
        selection.blues |= std::uint32_t{1} << n;
    for (int n : bankerList) {
        if (!(selection.reds & (std::uint64_t{1} << n)))
            throw UsageError{QStringLiteral("--bankers 的胆码必须在 --reds 的红球之中"),
                             QStringLiteral("--bankers must be among --reds")};
        selection.bankers |= std::uint64_t{1} << n;
    }
    if (bankerList.size() > 6)
        throw UsageError{QStringLiteral("胆码最多六个"), QStringLiteral("at most six bankers")};
    if (!CheckSelectionCounts(static_cast<int>(redList.size()), static_cast<int>(blueList.size()))) {
        err() << "出错啦^_^红球号码至少要有6个,蓝球号码至少要有1个才可以!" << Qt::endl;
        return ExitFailure;
    }
    TerminalProgress progress(QStringLiteral("已生成"));
    return reportGeneration(log::RunCombine(
                                store, period, selection, existing,
                                [&](const GenerationProgress& p) { return showWritten(progress, p); }, abandonOnStop),
                            period, args.porcelain());
}

// With --porcelain, "verified L": every row that passed the filters shares at least L points
// with a kept row (7: every such row is kept). Below the level asked for,
// the row that shows it (its place among the period's rows, from 1) and its
// best kept row.
QString verificationLine(const log::ShrinkRun& run, int level)
{
    const GuaranteeCheck& g = run.guarantee;
    QString line = QStringLiteral("verified %1").arg(g.level);
    if (g.level >= level || g.row < 0)
        return line;
    line += QStringLiteral(" below %1: row %2 (%3)").arg(level).arg(g.row + 1).arg(log::TicketText(run.tickets[g.row]));
    if (g.match >= 0)
        line += QStringLiteral(" best kept row %1 (%2)").arg(g.match + 1).arg(log::TicketText(run.tickets[g.match]));
    return line;
}

int shrink(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    const int level = args.intOption(QStringLiteral("--level"), 0, 6);
    if (level >= 1 && level <= 3)
        throw UsageError{QStringLiteral("--level 只能是 6、5、4 或 0"), QStringLiteral("--level is 6, 5, 4 or 0")};
    CompressFilters filters{};
    if (const auto digits = args.option(QStringLiteral("--filters"))) {
        for (const QChar c : *digits) {
            if (!c.isDigit())
                throw UsageError{QStringLiteral("--filters 只能列出过滤条件的编号 0–9"),
                                 QStringLiteral("--filters lists filter digits 0-9")};
            filters[c.digitValue()] = true;
        }
    } else {
        filters.fill(true);
    }
    const bool remove = args.flag(QStringLiteral("--delete"));
    const bool verify = args.flag(QStringLiteral("--verify"));
    ReductionChoice choice;
    if (args.flag(QStringLiteral("--least")))
        choice.kind = ReductionKind::Least;
    args.positional(0, 0);

    // The zone filter tests the slot values of the draw being worked on, as the window's shrink does.
    const FilterSettings settings = analysis::SettingsForPeriod(store, analysis::CurrentDraw(store));
    const log::ShrinkRun run = [&] {
        TerminalProgress progress(QStringLiteral("缩水"));
        choice.least.progress = [&](std::size_t done, std::size_t total) {
            progress.show(static_cast<qint64>(done), static_cast<qint64>(total));
        };
        choice.abandon = abandonOnStop;
        return log::ShrinkLog(store, period, level, filters, settings, choice);
    }();
    if (run.abandoned)
        return ExitFailure; // interrupted: the marks are those of the last whole run
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    if (args.porcelain())
        out() << QString::number(static_cast<double>(run.fraction), 'f', 6) << ' ' << run.rows - run.removed << ' '
              << run.removed << Qt::endl;
    else
        out() << QStringLiteral("保留 %1 注，去掉 %2 注（%3%）")
                     .arg(run.rows - run.removed)
                     .arg(run.removed)
                     .arg(QString::number(100.0 * static_cast<double>(run.fraction), 'f', 1))
              << Qt::endl;
    if (run.removed == 0) {
        err() << log::NothingRemovedMessage(period, level) << Qt::endl;
    } else if (run.removed == run.rows) {
        err() << log::AllRemovedMessage() << Qt::endl;
    } else if (remove && !StopWanted()) {
        log::DeleteRemovedAndRenumber(store, period);
    }
    if (verify && level > 0) {
        out() << (args.porcelain() ? verificationLine(run, level) : log::GuaranteeText(run, level)) << Qt::endl;
        if (run.guarantee.level < level)
            return ExitFailure;
    }
    return ExitOk;
}

QString yuanText(const std::optional<std::int64_t>& yuan, bool porcelain)
{
    return yuan ? QString::number(*yuan) : porcelain ? QStringLiteral("-") : QStringLiteral("浮动");
}

// One line per level reached (level, winning tickets, yuan won at it), then
// the total: cost and the known winnings.
void printPrizeSummary(const PrizeSummary& s, bool porcelain)
{
    for (int level = 1; level <= TemporaryPrizeLevel; ++level) {
        if (s.winners[level] == 0)
            continue;
        if (porcelain)
            out() << level << ' ' << s.winners[level] << ' ' << yuanText(s.levelYuan[level], true) << '\n';
        else
            out() << QStringLiteral("%1 %2 注，奖金 %3%4")
                         .arg(log::PrizeLevelTitle(level))
                         .arg(s.winners[level])
                         .arg(yuanText(s.levelYuan[level], false))
                         .arg(s.levelYuan[level] ? QStringLiteral(" 元") : QStringLiteral("（未公布）"))
                  << '\n';
    }
    if (porcelain)
        out() << "total " << s.cost << ' ' << s.winnings << Qt::endl;
    else
        out() << log::PrizeTotalText(s) << Qt::endl;
}

int check(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    args.positional(0, 0);
    const log::DrawCheckRun run = log::CheckDraw(store, period, abandonOnStop);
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

int exportLog(store::Store& store, Arguments& args)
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
    const log::ExportRun run = log::ExportLogText(store, period, options, path, abandonOnStop);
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

QString optionalText(const std::optional<std::int16_t>& v)
{
    return v ? QString::number(*v) : QStringLiteral("-");
}

int logRows(store::Store& store, Arguments& args)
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
                       << yuanText(prize.yuan, args.porcelain());
        }
        table.row(fields);
    }
    out().flush();
    return ExitOk;
}

// "01,02,03,04,05,06+07": a ticket as one field.
QString drawText(const Combination& t)
{
    QStringList reds;
    for (int c = 1; c <= 6; ++c)
        reds << QStringLiteral("%1").arg(t[c], 2, 10, QLatin1Char('0'));
    return reds.join(QLatin1Char(',')) + QStringLiteral("+%1").arg(t[7], 2, 10, QLatin1Char('0'));
}

QString rejectedText(std::uint16_t rejected, bool porcelain)
{
    if (!porcelain)
        return log::RejectingTestsText(rejected);
    QStringList names;
    for (int t = 0; t < BacktestTestCount; ++t)
        if (rejected >> t & 1)
            names << QString::fromUtf8(BacktestTestKey(t));
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

void printBacktestSummary(const BacktestSummary& s, bool porcelain)
{
    if (porcelain) {
        for (int t = 0; t < BacktestTestCount; ++t)
            out() << "test " << BacktestTestKey(t) << ' ' << s.kept[t] << ' ' << s.draws << '\n';
        out() << "all " << s.keptByAll << ' ' << s.draws << '\n';
        out() << "winners";
        for (int level = 1; level <= TemporaryPrizeLevel; ++level)
            out() << ' ' << s.winners[level];
        out() << '\n';
        out() << "total " << s.tickets << ' ' << s.cost << ' ' << s.winnings << ' ' << s.balance() << ' '
              << s.drawsWithFloatingLeftOut << Qt::endl;
        return;
    }
    out() << QStringLiteral("各项过滤保留开奖号码：") << '\n';
    for (int t = 0; t < BacktestTestCount; ++t)
        out() << "  " << QString::fromUtf8(BacktestTestTitle(t)) << ' ' << log::KeptShareText(s.kept[t], s.draws) << '\n';
    out() << QStringLiteral("全部通过：%1").arg(log::KeptShareText(s.keptByAll, s.draws)) << '\n';
    out() << QStringLiteral("中奖：%1").arg(log::WinnersText(s.winners)) << '\n';
    out() << log::BacktestTotalText(s) << Qt::endl;
}

// Whether each test, and all together, kept the real draw more often than
// throwing away as many tickets at random would have: on the held-out draws
// when there are some, with a warning when they may have served to choose
// the settings.
void printEfficiency(const std::vector<BacktestDraw>& draws, int holdout, int changedAfter, bool porcelain)
{
    const JudgedDraws judged = DrawsToJudge(draws, holdout, changedAfter);
    const EfficiencyFigures efficiency = BacktestEfficiency(judged.draws);
    const QString warning =
        log::TuningWarningText(judged.seen, static_cast<int>(judged.draws.size()), changedAfter, holdout > 0);
    if (porcelain) {
        for (int t = 0; t <= BacktestTestCount; ++t) {
            const FilterEfficiency& e = efficiency[static_cast<std::size_t>(t)];
            const bool inFamily = e.verdict == EfficiencyVerdict::Better || e.verdict == EfficiencyVerdict::NoEvidence;
            out() << "efficiency " << (t == EfficiencyOfAll ? "all" : BacktestTestKey(t)) << ' ' << e.draws << ' '
                  << e.keptDraws << ' ' << log::PorcelainNumber(e.ticketShare) << ' ' << log::PorcelainNumber(e.ratio)
                  << ' ' << log::PorcelainNumber(e.low) << ' ' << log::PorcelainNumber(e.high) << ' '
                  << log::PorcelainNumber(e.p) << ' '
                  << (inFamily ? log::PorcelainNumber(e.pCorrected) : QStringLiteral("-")) << ' ' << e.leftOut << ' '
                  << log::PorcelainNumber(e.pBetter) << '\n';
        }
        out().flush();
        if (!warning.isEmpty())
            err() << warning << Qt::endl;
        return;
    }
    out() << QStringLiteral("与随机删去同样多的注数相比（比值 = 保留期数比例 ÷ 平均保留注数比例，1 即与随机相同）：")
          << '\n';
    if (holdout > 0)
        out() << QStringLiteral("只用最后 %1 期判断，前 %2 期留作挑选设置之用。")
                     .arg(judged.draws.size())
                     .arg(draws.size() - judged.draws.size())
              << '\n';
    TextTable table({{QStringLiteral("过滤项"), 8},
                     {QStringLiteral("保留期数比例"), 20},
                     {QStringLiteral("未计入"), 4},
                     {QStringLiteral("平均保留注数比例"), 10},
                     {QStringLiteral("比值"), 8},
                     {QStringLiteral("90%区间"), 16},
                     {QStringLiteral("p"), 7},
                     {QStringLiteral("校正后p"), 7},
                     {QStringLiteral("结论"), 40}},
                    false);
    for (int t = 0; t <= BacktestTestCount; ++t) {
        const FilterEfficiency& e = efficiency[static_cast<std::size_t>(t)];
        table.row({log::EfficiencyTitle(t), log::TestedShareText(e), QString::number(e.leftOut),
                   log::TicketShareText(e.ticketShare), log::RatioText(e.ratio), log::RatioIntervalText(e),
                   log::VerdictPValueText(e, e.pBetter), log::VerdictPValueText(e, e.pCorrected),
                   QString::fromUtf8(EfficiencyVerdictText(e.verdict))});
    }
    out() << log::ManyTestsText(JudgedTests(efficiency)) << '\n';
    if (!warning.isEmpty())
        out() << warning << '\n';
    out().flush();
}

// Why the picture may not be written to the path, or empty: as an export, it
// goes to an ordinary file outside the data folder, never through a link or
// onto a device.
QString plotTargetProblem(const store::Store& store, const QString& path)
{
    const QFileInfo target(path);
    if (target.isSymLink())
        return QStringLiteral("不能把图片写到 %1：它是一个符号链接").arg(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("不能把图片写到 %1：它不是普通文件").arg(path);
    if (store::IsFileOfFolder(path, store.dataDir()))
        return QStringLiteral("不能把图片写进数据文件夹 %1：那里的文件是程序自己的数据").arg(store.dataDir());
    return {};
}

int backtest(store::Store& store, Arguments& args)
{
    const bool sinceSettings = args.flag(QStringLiteral("--since-settings"));
    const int last = sinceSettings ? 0 : args.intOption(QStringLiteral("--last"), 1, MaxPeriod);
    const int from = sinceSettings ? 0 : args.intOption(QStringLiteral("--from"), 1, MaxPeriod, 0);
    const int holdout = sinceSettings ? 0 : args.intOption(QStringLiteral("--holdout"), 1, MaxPeriod, 0);
    const auto plot = args.option(QStringLiteral("--plot"));
    args.positional(0, 0); // --last, --from or --holdout beside --since-settings are refused here
    if (holdout > last)
        throw UsageError{QStringLiteral("--holdout M 检验的是 --last N 期中的最后 M 期：M 不能大于 N"),
                         QStringLiteral("--holdout M judges the last M of the --last N draws: M may not exceed N")};
    if (plot && !plot->endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        throw UsageError{QStringLiteral("--plot 写出的是 .svg 图片，文件名须以 .svg 结尾"),
                         QStringLiteral("--plot writes an SVG picture: give a FILE ending in .svg")};
    if (plot) {
        if (const QString problem = plotTargetProblem(store, *plot); !problem.isEmpty()) {
            err() << problem << Qt::endl;
            return ExitFailure;
        }
    }

    const int changedAfter = analysis::SettingsChangedAfter(store.main());
    const std::vector<int> periods = sinceSettings ? analysis::BacktestPeriodsAfter(store.main(), changedAfter)
                                                   : analysis::BacktestPeriods(store.main(), last, from);
    if (sinceSettings && periods.empty()) {
        err() << QStringLiteral("过滤设置最后一次更改（第 %1 期开奖之后）以来还没有开奖，没有可以用来判断它的期。")
                     .arg(changedAfter)
              << Qt::endl;
        return ExitFailure;
    }
    const analysis::BacktestRun run = [&] {
        TerminalProgress progress(QStringLiteral("回测"));
        return analysis::RunBacktest(store, periods, log::LoadPrizeTables(store.main()), [&](int done, int total) {
            progress.show(done, total);
            return StopWanted();
        });
    }();
    if (StopWanted())
        return ExitFailure; // interrupted: nothing is printed or written
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    const bool porcelain = args.porcelain();
    std::vector<TextTable::Column> columns{{QStringLiteral("总期数"), 5}, {QStringLiteral("期数"), 7},
                                           {QStringLiteral("开奖号码"), 20}, {QStringLiteral("通过"), 2},
                                           {QStringLiteral("淘汰于"), 8},    {QStringLiteral("注数"), 8},
                                           {QStringLiteral("投入"), 8},      {QStringLiteral("中奖"), 8}};
    for (int level = 1; level <= TemporaryPrizeLevel; ++level)
        columns.push_back({log::PrizeLevelTitle(level), 6});
    columns.push_back({QStringLiteral("浮动未计"), 1});
    TextTable table(columns, porcelain);
    for (const BacktestDraw& d : run.draws) {
        QStringList fields;
        if (porcelain)
            fields << QStringLiteral("draw");
        fields << QString::number(d.period) << QString::number(d.label);
        fields << (porcelain ? drawText(d.draw) : log::TicketText(d.draw));
        fields << (d.rejectedBy == 0 ? QStringLiteral("1") : QStringLiteral("0")) << rejectedText(d.rejectedBy, porcelain)
               << QString::number(d.tickets) << QString::number(d.prizes.cost) << QString::number(d.prizes.winnings);
        for (int level = 1; level <= TemporaryPrizeLevel; ++level)
            fields << QString::number(d.prizes.winners[level]);
        fields << (d.prizes.floatingLeftOut ? QStringLiteral("1") : QStringLiteral("0"));
        table.row(fields);
    }
    const BacktestSummary summary = SummariseBacktest(run.draws);
    printBacktestSummary(summary, porcelain);
    printEfficiency(run.draws, holdout, changedAfter, porcelain);
    if (plot) {
        // Written beside the target and renamed over it once whole: a full
        // disk leaves the old picture (or none), never half of one.
        const std::string svg = BalanceChartSvg(run.draws, summary);
        QString error = plotTargetProblem(store, *plot);
        if (error.isEmpty()) {
            store::RemoveStaleWorkFiles(*plot);
            if (!store::WriteFileAtomically(*plot, QByteArray::fromStdString(svg), &error))
                error = QStringLiteral("无法写入 %1：%2").arg(*plot, error);
        }
        if (!error.isEmpty()) {
            err() << error.simplified() << Qt::endl;
            return ExitFailure;
        }
    }
    return ExitOk;
}

QString slotFlags(const Slots& slots)
{
    QString flags;
    for (int s = 1; s <= SlotCount; ++s)
        flags += slots[s].selected ? QLatin1Char('1') : QLatin1Char('0');
    return flags;
}

void showSettings(const FilterSettings& s)
{
    for (int k = 1; k <= ParamKindCount; ++k)
        out() << "kind " << k << ' ' << slotFlags(s.params.kind[k].slot) << ' '
              << QString::fromStdString(s.params.kind[k].name).trimmed() << '\n';
    for (int z = 1; z <= ZoneCount; ++z)
        out() << "zone " << QChar(u'A' + z - 1) << ' ' << slotFlags(s.zones.zone[z].slot) << ' '
              << (s.zones.zone[z].enabled ? "enabled" : "disabled") << ' '
              << QString::fromStdString(s.zones.zone[z].name) << '\n';
    for (int i = 1; i <= NumberCount; ++i) {
        const QString zone = store::MarkText(s.marks.number[i].zone);
        const QString option = store::MarkText(s.marks.number[i].option);
        out() << "number " << i << ' ' << (zone.isEmpty() ? QStringLiteral("-") : zone) << ' '
              << (option.isEmpty() ? QStringLiteral("-") : option) << '\n';
    }
    out().flush();
}

int settings(store::Store& store, Arguments& args)
{
    const QStringList words = args.positional(1, 4);
    FilterSettings s = storedSettings(store);
    const QString& action = words[0];
    if (action == QLatin1String("show") && words.size() == 1) {
        showSettings(s);
        return ExitOk;
    }
    if (words.size() != 4 && !(words.size() == 3 && action != QLatin1String("slot")))
        throw UsageError{
            QStringLiteral("settings 后面只能是 show、slot KIND SLOT on|off、mark NUMBER √|×|- 或 zone NUMBER A…J|-"),
            QStringLiteral("settings show | slot KIND SLOT on|off | mark NUMBER √|×|- | zone NUMBER A…J|-")};
    bool ok = false;
    if (action == QLatin1String("slot") && words.size() == 4) {
        const int slot = words[2].toInt(&ok);
        if (!ok || slot < 1 || slot > SlotCount || (words[3] != QLatin1String("on") && words[3] != QLatin1String("off")))
            throw UsageError{QStringLiteral("用法：settings slot KIND SLOT on|off（SLOT 是 1–20）"),
                             QStringLiteral("settings slot KIND SLOT on|off (SLOT 1-20)")};
        const int kind = words[1].toInt(&ok);
        const int zone = words[1].size() == 1 ? ZoneOfLetter(words[1].front().unicode()) : 0;
        Slots* slots = ok && kind >= 1 && kind <= ParamKindCount ? &s.params.kind[kind].slot
                     : zone != 0                                  ? &s.zones.zone[zone].slot
                                                                  : nullptr;
        if (!slots)
            throw UsageError{QStringLiteral("KIND 是参数种类 1–8 或区间字母 A–J"),
                             QStringLiteral("KIND is a parameter kind 1-8 or a zone letter A-J")};
        (*slots)[slot].selected = words[3] == QLatin1String("on");
        analysis::SaveSettings(store.main(), s);
        return ExitOk;
    }
    const int number = words[1].toInt(&ok);
    if (!ok || number < 1 || number > NumberCount || words.size() != 3)
        throw UsageError{QStringLiteral("NUMBER 是 1–49（34–49 是蓝球 1–16）"),
                         QStringLiteral("NUMBER is 1-49 (34-49: the blues 1-16)")};
    const QString value = words[2] == QLatin1String("-") ? QString() : words[2];
    const char32_t mark = store::MarkCharacter(value);
    QString rowKey;
    if (action == QLatin1String("mark")) {
        if (!value.isEmpty() && mark != MarkMust && mark != MarkExclude)
            throw UsageError{QStringLiteral("标记只能是 √、× 或 -"), QStringLiteral("a mark is √, × or -")};
        s.marks.number[number].option = mark;
        rowKey = history::CurrentRowKey;
    } else if (action == QLatin1String("zone")) {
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
    history::WriteSpecialCell(store.main(), rowKey, number, value, store::DistributionSchemaName);
    tx.commit();
    return ExitOk;
}

QString numberSet(std::uint64_t bits, int max)
{
    QStringList numbers;
    for (int n = 1; n <= max; ++n) {
        if (bits & (std::uint64_t{1} << n))
            numbers << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return numbers.isEmpty() ? QStringLiteral("-") : numbers.join(QLatin1Char(','));
}

int unlikely(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    args.positional(0, 0);
    const auto passes = history::UnlikelyPassesForPeriod(store.main(), period);
    for (std::size_t i = 0; i < passes.size(); ++i)
        out() << "pass " << i + 1 << " reds " << numberSet(passes[i].reds, 33) << " blues "
              << numberSet(passes[i].blues, 16) << '\n';
    out().flush();
    return ExitOk;
}

} // namespace

std::vector<Command> EngineCommands()
{
    return {
        {QStringLiteral("generate"), false, generate},
        {QStringLiteral("shrink"), false, shrink},
        {QStringLiteral("check"), false, check},
        {QStringLiteral("backtest"), false, backtest},
        {QStringLiteral("export"), false, exportLog},
        {QStringLiteral("log"), false, logRows},
        {QStringLiteral("settings"), false, settings},
        {QStringLiteral("unlikely"), false, unlikely},
    };
}

} // namespace cq::cli
