/*
 * Runs the backtest command. It reads and checks its options, then picks the draws to replay:
 * either the last N counted back from a draw, or every draw since the filter settings last
 * changed. It replays them with a progress display that can be stopped, then prints one row per
 * draw, a summary and the efficiency verdicts, and may write the running balance as an SVG chart.
 * Every printer takes the porcelain flag and writes either the stable script form or headed tables
 * and sentences. The --plot target is checked before the run, so a bad path fails without a long
 * replay, and again just before the write.
 */
#include "EngineCommandParts.h"
#include "StopSignals.h"
#include "TerminalProgress.h"
#include "TextTable.h"

#include "analysis/Backtest.h"
#include "analysis/SettingsChange.h"
#include "log/EfficiencyText.h"
#include "log/PrizeTables.h"
#include "log/WinningsText.h"
#include "store/FileSafety.h"

#include <QFileInfo>

#include <algorithm>
#include <span>

namespace cq::cli {

namespace {

// "01,02,03,04,05,06+07", "01,02,03,04,05+06,07": a ticket as one field.
QString drawText(const Combination& t, const GameShape& shape)
{
    // Columns are numbered from 1. Those below shape.firstBack() go to the front group and the
    // rest to the back group, each printed as two zero-padded digits. With seven columns and
    // firstBack() 7, the result is six fronts, a plus sign, then one back, as in the first example
    // above.
    QStringList fronts;
    QStringList backs;
    for (int c = 1; c <= shape.columns(); ++c)
        (c < shape.firstBack() ? fronts : backs)
            << QStringLiteral("%1").arg(t[static_cast<std::size_t>(c)], 2, 10, QLatin1Char('0'));
    return fronts.join(QLatin1Char(',')) + QLatin1Char('+') + backs.join(QLatin1Char(','));
}

// The version of the game's prize rule with the most levels: the draws
// replayed may fall in any version, their levels are counted by number
// (双色球: 一等奖 … 六等奖 and 临时奖; 大乐透: 一等奖 … 九等奖).
const PrizeRule& mostLevels(const Game& game)
{
    // max_element returns the first of several rules that have equally many levels. The game must
    // have at least one rule, since the result is dereferenced.
    const std::span<const PrizeRule> rules = PrizeRulesOf(game);
    return *std::max_element(rules.begin(), rules.end(),
                             [](const PrizeRule& a, const PrizeRule& b) { return a.levels < b.levels; });
}

// Bit t of rejected is set when test t turned the draw away. Porcelain lists the keys of the set
// bits joined by commas, or - when no bit is set. For example, rejected = 5 (bits 0 and 2) gives
// the keys of tests 0 and 2 as "k0,k2". The human form comes from the log text helpers.
QString rejectedText(std::uint16_t rejected, bool porcelain, const Game& game)
{
    if (!porcelain)
        return log::RejectingTestsText(rejected, game);
    QStringList names;
    for (int t = 0; t < BacktestTestCount; ++t)
        if (rejected >> t & 1)
            names << QString::fromUtf8(BacktestTestKey(t));
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

// Porcelain writes one test line per filter, then the all line, then a winners line for levels 1
// to levels.levels, then a total line. The last two fields of total are the balance and the number
// of draws that left a floating amount out. The human form gives the same counts as shares and
// sentences. Both end with Qt::endl, which flushes the buffered stream.
void printBacktestSummary(const BacktestSummary& s, const PrizeRule& levels, bool porcelain, const Game& game)
{
    if (porcelain) {
        for (int t = 0; t < BacktestTestCount; ++t)
            out() << "test " << BacktestTestKey(t) << ' ' << s.kept[t] << ' ' << s.draws << '\n';
        out() << "all " << s.keptByAll << ' ' << s.draws << '\n';
        out() << "winners";
        for (int level = 1; level <= levels.levels; ++level)
            out() << ' ' << s.winners[level];
        out() << '\n';
        out() << "total " << s.tickets << ' ' << s.cost << ' ' << s.winnings << ' ' << s.balance() << ' '
              << s.drawsWithFloatingLeftOut << Qt::endl;
        return;
    }
    out() << QStringLiteral("各项过滤保留开奖号码：") << '\n';
    for (int t = 0; t < BacktestTestCount; ++t)
        out() << "  " << log::EfficiencyTitle(t, game) << ' ' << log::KeptShareText(s.kept[t], s.draws) << '\n';
    out() << QStringLiteral("全部通过：%1").arg(log::KeptShareText(s.keptByAll, s.draws)) << '\n';
    out() << QStringLiteral("中奖：%1").arg(log::WinnersText(s.winners, levels)) << '\n';
    out() << log::BacktestTotalText(s) << Qt::endl;
}

// Whether each test, and all together, kept the real draw more often than
// throwing away as many tickets at random would have: on the held-out draws
// when there are some, with a warning when they may have served to choose
// the settings.
void printEfficiency(const std::vector<BacktestDraw>& draws, int holdout, int changedAfter, const Game& game,
                     bool porcelain)
{
    // DrawsToJudge chooses which replayed draws the verdicts rest on, from holdout and the
    // settings change. Its seen count feeds the warning about draws that may have served to choose
    // the settings.
    const JudgedDraws judged = DrawsToJudge(draws, holdout, changedAfter);
    const EfficiencyFigures efficiency = BacktestEfficiency(judged.draws, game.shape);
    const QString warning =
        log::TuningWarningText(judged.seen, static_cast<int>(judged.draws.size()), changedAfter, holdout > 0);
    if (porcelain) {
        // The loop runs to BacktestTestCount inclusive, one entry more than there are tests. The
        // entry whose index equals EfficiencyOfAll is printed under the key all.
        for (int t = 0; t <= BacktestTestCount; ++t) {
            const FilterEfficiency& e = efficiency[static_cast<std::size_t>(t)];
            // Only the verdicts Better and NoEvidence print a corrected p. Any other verdict
            // prints - in that field.
            const bool inFamily = e.verdict == EfficiencyVerdict::Better || e.verdict == EfficiencyVerdict::NoEvidence;
            out() << "efficiency " << (t == EfficiencyOfAll ? "all" : BacktestTestKey(t)) << ' ' << e.draws << ' '
                  << e.keptDraws << ' ' << log::PorcelainNumber(e.ticketShare) << ' ' << log::PorcelainNumber(e.ratio)
                  << ' ' << log::PorcelainNumber(e.low) << ' ' << log::PorcelainNumber(e.high) << ' '
                  << log::PorcelainNumber(e.p) << ' '
                  << (inFamily ? log::PorcelainNumber(e.pCorrected) : QStringLiteral("-")) << ' ' << e.leftOut << ' '
                  << log::PorcelainNumber(e.pBetter) << '\n';
        }
        // stdout is flushed before the warning goes to stderr, so on a shared terminal the warning
        // comes after the efficiency lines instead of ahead of text still in the buffer.
        out().flush();
        if (!warning.isEmpty())
            err() << warning << Qt::endl;
        return;
    }
    out() << QStringLiteral("与随机删去同样多的注数相比（比值 = 保留期数比例 ÷ 平均保留注数比例，1 即与随机相同）：")
          << '\n';
    // If DrawsToJudge kept 20 of 100 replayed draws, this reads "only the last 20 judged, the
    // first 80 kept for choosing the settings".
    if (holdout > 0)
        out() << QStringLiteral("只用最后 %1 期判断，前 %2 期留作挑选设置之用。")
                     .arg(judged.draws.size())
                     .arg(draws.size() - judged.draws.size())
              << '\n';
    // The false second argument selects the headed human layout. The draw table below passes the
    // porcelain flag in the same place.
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
        table.row({log::EfficiencyTitle(t, game), log::TestedShareText(e), QString::number(e.leftOut),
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
    // Returns an empty string when writing is allowed. The symlink test comes first, because
    // isFile() follows links and a link to a regular file would pass it. A path that does not
    // exist yet passes the second test, so a new file may be created.
    const QFileInfo target(path);
    if (target.isSymLink())
        return QStringLiteral("不能把图片写到 %1：它是一个符号链接").arg(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("不能把图片写到 %1：它不是普通文件").arg(path);
    if (store::IsFileOfFolder(path, store.dataDir()))
        return QStringLiteral("不能把图片写进数据文件夹 %1：那里的文件是程序自己的数据").arg(store.dataDir());
    return {};
}

} // namespace

// Returns ExitOk, or ExitFailure after a one-line reason on stderr. Arguments the command cannot
// use throw UsageError instead.
int BacktestCommand(store::Store& store, Arguments& args)
{
    // Under --since-settings, --last, --from and --holdout are never read, so their tokens stay in
    // the list for positional(0, 0) to refuse. Without it, --last is required, because intOption
    // gets no fallback for it.
    const bool sinceSettings = args.flag(QStringLiteral("--since-settings"));
    const int last = sinceSettings ? 0 : args.intOption(QStringLiteral("--last"), 1, MaxPeriod);
    // 0 is the value when --from is absent.
    const int from = sinceSettings ? 0 : args.intOption(QStringLiteral("--from"), 1, MaxPeriod, 0);
    const int holdout = sinceSettings ? 0 : args.intOption(QStringLiteral("--holdout"), 1, MaxPeriod, 0);
    const auto plot = args.option(QStringLiteral("--plot"));
    const bool zhuijia = args.flag(QStringLiteral("--zhuijia"));
    args.positional(0, 0); // --last, --from or --holdout beside --since-settings are refused here
    const Game& game = store.game();
    if (zhuijia && game.zhuijiaYuan == 0)
        throw UsageError{QStringLiteral("%1没有追加投注").arg(GameText(game.name)),
                         QStringLiteral("--zhuijia: %1 has no additional bet").arg(GameText(game.key))};
    // Under --since-settings both values are 0, so this passes. For example, --last 50 --holdout
    // 60 is refused, while --last 50 --holdout 50 is allowed.
    if (holdout > last)
        throw UsageError{QStringLiteral("--holdout M 检验的是 --last N 期中的最后 M 期：M 不能大于 N"),
                         QStringLiteral("--holdout M judges the last M of the --last N draws: M may not exceed N")};
    // The suffix test ignores case, so chart.SVG is accepted.
    if (plot && !plot->endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        throw UsageError{QStringLiteral("--plot 写出的是 .svg 图片，文件名须以 .svg 结尾"),
                         QStringLiteral("--plot writes an SVG picture: give a FILE ending in .svg")};
    if (plot) {
        // A bad target ends the command with exit 1 before the replay starts.
        if (const QString problem = plotTargetProblem(store, *plot); !problem.isEmpty()) {
            err() << problem << Qt::endl;
            return ExitFailure;
        }
    }

    // changedAfter serves twice: it picks the draws under --since-settings, and it tells
    // printEfficiency which judged draws came out before the last settings change.
    const int changedAfter = analysis::SettingsChangedAfter(store.main());
    const std::vector<int> periods = sinceSettings ? analysis::BacktestPeriodsAfter(store.main(), changedAfter)
                                                   : analysis::BacktestPeriods(store.main(), last, from);
    if (sinceSettings && periods.empty()) {
        err() << QStringLiteral("过滤设置最后一次更改（第 %1 期开奖之后）以来还没有开奖，没有可以用来判断它的期。")
                     .arg(changedAfter)
              << Qt::endl;
        return ExitFailure;
    }
    // The progress display lives inside the lambda, so it is destroyed before any result is
    // printed. The callback shows done of total and hands StopWanted() back to the run on every
    // report.
    const analysis::BacktestRun run = [&] {
        TerminalProgress progress(QStringLiteral("回测"));
        return analysis::RunBacktest(
            store, periods, log::LoadPrizeTables(store.main(), store.game()),
            [&](int done, int total) {
                progress.show(done, total);
                return StopWanted();
            },
            std::nullopt, {}, zhuijia);
    }();
    // The stop is tested before run.ok, so an interrupted run never reaches the error or result
    // output.
    if (StopWanted())
        return ExitFailure; // interrupted: nothing is printed or written
    if (!run.ok) {
        // simplified() folds the error's line breaks and runs of spaces, keeping the reason on one
        // line.
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    const bool porcelain = args.porcelain();
    std::vector<TextTable::Column> columns{{QStringLiteral("总期数"), 5}, {QStringLiteral("期数"), 7},
                                           {QStringLiteral("开奖号码"), 20}, {QStringLiteral("通过"), 2},
                                           {QStringLiteral("淘汰于"), 8},    {QStringLiteral("注数"), 8},
                                           {QStringLiteral("投入"), 8},      {QStringLiteral("中奖"), 8}};
    // The rule with the most levels sets the number of level columns, so every row has the same
    // fields whichever rule version its draw falls in. winners is read from index 1 up to
    // levels.levels.
    const PrizeRule& levels = mostLevels(game);
    for (int level = 1; level <= levels.levels; ++level)
        columns.push_back({log::PrizeLevelTitle(level, levels), 6});
    columns.push_back({QStringLiteral("浮动未计"), 1});
    TextTable table(columns, porcelain);
    // Each row follows the column order above. In porcelain form a leading draw field names the
    // record type, as test, all, winners, total and efficiency do for the later lines.
    for (const BacktestDraw& d : run.draws) {
        QStringList fields;
        if (porcelain)
            fields << QStringLiteral("draw");
        fields << QString::number(d.period) << QString::number(d.label);
        // Porcelain packs the whole draw into one field through drawText; the human form uses the
        // log's ticket text.
        fields << (porcelain ? drawText(d.draw, game.shape) : log::TicketText(d.draw, game.shape));
        // The pass field is 1 exactly when rejectedBy has no bit set.
        fields << (d.rejectedBy == 0 ? QStringLiteral("1") : QStringLiteral("0")) << rejectedText(d.rejectedBy, porcelain, game)
               << QString::number(d.tickets) << QString::number(d.prizes.cost) << QString::number(d.prizes.winnings);
        for (int level = 1; level <= levels.levels; ++level)
            fields << QString::number(d.prizes.winners[level]);
        fields << (d.prizes.floatingLeftOut ? QStringLiteral("1") : QStringLiteral("0"));
        table.row(fields);
    }
    // One summary feeds both the printed totals and the chart.
    const BacktestSummary summary = SummariseBacktest(run.draws);
    printBacktestSummary(summary, levels, porcelain, game);
    printEfficiency(run.draws, holdout, changedAfter, game, porcelain);
    if (plot) {
        // Written beside the target and renamed over it once whole: a full
        // disk leaves the old picture (or none), never half of one.
        const std::string svg = BalanceChartSvg(run.draws, summary);
        // The target is checked again after the run, so it is judged as it stands at the moment of
        // writing.
        QString error = plotTargetProblem(store, *plot);
        if (error.isEmpty()) {
            store::RemoveStaleWorkFiles(*plot);
            if (!store::WriteFileAtomically(*plot, QByteArray::fromStdString(svg), &error))
                error = QStringLiteral("无法写入 %1：%2").arg(*plot, error);
        }
        // Both a refused target and a failed write end here with exit 1. The tables and verdicts
        // have already been printed by then.
        if (!error.isEmpty()) {
            err() << error.simplified() << Qt::endl;
            return ExitFailure;
        }
    }
    return ExitOk;
}

} // namespace cq::cli
