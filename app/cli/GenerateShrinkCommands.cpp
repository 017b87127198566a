/*
 * Runs the generate and shrink commands on one period's ticket log. generate takes its tickets
 * either from the period's filter settings (--search) or from option lists turned into bit masks.
 * It hands them to the log layer with a callback that shows the count and asks StopWanted, then
 * reportGeneration turns the returned run into output and an exit code. shrink reads the level,
 * the filter digits and the reduction choice, and runs the shrink with the current draw's
 * settings. It prints kept and removed counts, may delete the removed rows, and with --verify
 * prints the guarantee reached.
 */
#include "EngineCommandParts.h"
#include "StopSignals.h"
#include "TerminalProgress.h"

#include "analysis/PeriodSettings.h"
#include "core/SelectionCount.h"
#include "log/LogGeneration.h"
#include "log/LogShrink.h"
#include "log/WinningsText.h"

namespace cq::cli {

namespace {

// The cases are tested in order: an abandoned run prints nothing, and a failed run prints only its
// error. Every other run prints the count and exits with ExitOk.
int reportGeneration(const log::GenerationRun& run, int period, bool porcelain)
{
    if (run.abandoned)
        return ExitFailure; // interrupted: nothing was written
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    // Reaching the limit is only a warning on stderr; the rows already written are still reported
    // and the command succeeds.
    if (run.outcome == SearchOutcome::LimitReached)
        err() << "哇,已经超过50000注了!再选也没什么实际意义,不如缩小参数范围再重来^_^" << Qt::endl;
    // Scripts get the bare count of tickets written; people also get the period and the period's
    // total rows.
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

// With --porcelain, "verified L": every row that passed the filters shares at least L points
// with a kept row (7: every such row is kept). Below the level asked for,
// the row that shows it (its place among the period's rows, from 1) and its
// best kept row.
QString verificationLine(const log::ShrinkRun& run, int level, const GameShape& shape)
{
    const GuaranteeCheck& g = run.guarantee;
    QString line = QStringLiteral("verified %1").arg(g.level);
    // Only "verified L" is printed when the level reached meets the one asked for or no row is
    // named (row < 0). Rows are 0-based places in run.tickets and are printed from 1. For example,
    // asked 5, reached 4, row 9 and match 2 print "verified 4 below 5: row 10 (…) best kept row 3
    // (…)".
    if (g.level >= level || g.row < 0)
        return line;
    line += QStringLiteral(" below %1: row %2 (%3)").arg(level).arg(g.row + 1).arg(log::TicketText(run.tickets[g.row], shape));
    if (g.match >= 0)
        line += QStringLiteral(" best kept row %1 (%2)").arg(g.match + 1).arg(log::TicketText(run.tickets[g.match], shape));
    return line;
}

} // namespace

int GenerateCommand(store::Store& store, Arguments& args)
{
    // The period is 1..MaxPeriod (1 << 30). The log's existing rows for it are deleted unless
    // --keep is given.
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    const auto existing = args.flag(QStringLiteral("--keep")) ? log::ExistingRows::Keep : log::ExistingRows::Delete;
    const bool search = args.flag(QStringLiteral("--search"));
    // The numbers by the game's names: --reds and --blues for 双色球, --fronts and --backs for 大乐透.
    const Game& game = store.game();
    // The game decides the option names, so the same command reads --reds/--blues for one game and
    // --fronts/--backs for the other.
    const bool ssq = game.id == GameId::Ssq;
    const QString frontOption = ssq ? QStringLiteral("--reds") : QStringLiteral("--fronts");
    const QString backOption = ssq ? QStringLiteral("--blues") : QStringLiteral("--backs");
    const auto fronts = args.option(frontOption);
    const auto backs = args.option(backOption);
    const auto bankers = args.option(QStringLiteral("--bankers"));
    args.positional(0, 0);
    // With --search the tickets come from the filter settings of the period being generated, with
    // a default HistoryWindow, so any number options are refused.
    if (search) {
        if (fronts || backs || bankers)
            throw UsageError{QStringLiteral("给了 --search 就不能再给号码"),
                             QStringLiteral("--search takes no numbers")};
        const FilterSettings settings = analysis::SettingsForPeriod(store, period);
        HistoryWindow window;
        TerminalProgress progress(QStringLiteral("已生成"));
        return reportGeneration(log::RunSearch(
                                    store, period, settings, window, existing,
                                    [&](const GenerationProgress& p) { return showWritten(progress, p); },
                                    AbandonOnStop),
                                period, args.porcelain());
    }
    // Without --search both number lists are required; --bankers stays optional.
    if (!fronts || !backs)
        throw UsageError{QStringLiteral("请给出 --search，或者同时给出 %1 和 %2").arg(frontOption, backOption),
                         QStringLiteral("give --search, or %1 and %2").arg(frontOption, backOption)};
    const GameShape& shape = game.shape;
    NumberSelection selection;
    const std::vector<int> frontList = NumberList(frontOption, *fronts, shape.frontMax);
    const std::vector<int> backList = NumberList(backOption, *backs, shape.backMax);
    const std::vector<int> bankerList =
        bankers ? NumberList(QStringLiteral("--bankers"), *bankers, shape.frontMax) : std::vector<int>{};
    // Bit n stands for number n and bit 0 stays clear. For example, --reds 3,7 sets 1<<3 | 1<<7 =
    // 136.
    for (int n : frontList)
        selection.reds |= std::uint64_t{1} << n;
    // Back numbers go into a 32-bit mask the same way, one bit per number.
    for (int n : backList)
        selection.blues |= std::uint32_t{1} << n;
    for (int n : bankerList) {
        // A banker whose bit is not already among the front numbers is rejected, so the banker
        // mask is always a subset of the front mask.
        if (!(selection.reds & (std::uint64_t{1} << n)))
            throw UsageError{ssq ? QStringLiteral("--bankers 的胆码必须在 --reds 的红球之中")
                                 : QStringLiteral("--bankers 的胆码必须在 %1 的%2号码之中").arg(frontOption, GameText(game.frontName)),
                             QStringLiteral("--bankers must be among %1").arg(frontOption)};
        selection.bankers |= std::uint64_t{1} << n;
    }
    // This count test runs after the membership test, so a banker outside the front numbers is
    // reported before too many bankers are.
    if (static_cast<int>(bankerList.size()) > shape.frontCount)
        throw UsageError{ssq ? QStringLiteral("胆码最多六个") : QStringLiteral("胆码最多 %1 个").arg(shape.frontCount),
                         ssq ? QStringLiteral("at most six bankers")
                             : QStringLiteral("at most %1 bankers").arg(shape.frontCount)};
    // Too few numbers is not a usage error: a plain message names the minimums (shape.frontCount
    // and shape.backCount) and the command fails.
    if (!CheckSelectionCounts(static_cast<int>(frontList.size()), static_cast<int>(backList.size()), shape)) {
        if (ssq)
            err() << "出错啦^_^红球号码至少要有6个,蓝球号码至少要有1个才可以!" << Qt::endl;
        else
            err() << QStringLiteral("出错啦^_^%1号码至少要有%2个,%3号码至少要有%4个才可以!")
                         .arg(GameText(game.frontName))
                         .arg(shape.frontCount)
                         .arg(GameText(game.backName))
                         .arg(shape.backCount)
                  << Qt::endl;
        return ExitFailure;
    }
    // The chosen numbers go through RunCombine, with the same progress line, stop test and report
    // as the search.
    TerminalProgress progress(QStringLiteral("已生成"));
    return reportGeneration(log::RunCombine(
                                store, period, selection, existing,
                                [&](const GenerationProgress& p) { return showWritten(progress, p); }, AbandonOnStop),
                            period, args.porcelain());
}

int ShrinkCommand(store::Store& store, Arguments& args)
{
    const int period = args.intOption(QStringLiteral("--period"), 1, MaxPeriod);
    // The range 0..6 is read first, then 1..3 are refused, which leaves 0, 4, 5 and 6.
    const int level = args.intOption(QStringLiteral("--level"), 0, 6);
    if (level >= 1 && level <= 3)
        throw UsageError{QStringLiteral("--level 只能是 6、5、4 或 0"), QStringLiteral("--level is 6, 5, 4 or 0")};
    CompressFilters filters{};
    // Each digit turns on the filter with that index, so "037" turns on 0, 3 and 7 and leaves the
    // rest off. A repeated digit changes nothing, and an empty --filters leaves every filter off.
    // Without the option, every filter is on.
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
    // The default kind is used unless --least is given; only the least kind gets the progress
    // callback set below.
    ReductionChoice choice;
    if (args.flag(QStringLiteral("--least")))
        choice.kind = ReductionKind::Least;
    args.positional(0, 0);

    // The zone filter tests the slot values of the draw being worked on, as the window's shrink does.
    const FilterSettings settings = analysis::SettingsForPeriod(store, analysis::CurrentDraw(store));
    // The lambda limits the progress line's lifetime to the shrink itself, so it is destroyed
    // before any result line is written.
    const log::ShrinkRun run = [&] {
        TerminalProgress progress(QStringLiteral("缩水"));
        choice.least.progress = [&](std::size_t done, std::size_t total) {
            progress.show(static_cast<qint64>(done), static_cast<qint64>(total));
        };
        choice.abandon = AbandonOnStop;
        return log::ShrinkLog(store, period, level, filters, settings, choice);
    }();
    // Failure exits print nothing to stdout: no counts and no verification.
    if (run.abandoned)
        return ExitFailure; // interrupted: the marks are those of the last whole run
    if (!run.ok) {
        err() << run.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    // Scripts get the fraction to six places, then the kept and removed counts. For example, 1000
    // rows with 250 removed and fraction 0.25 print "0.250000 750 250"; people see "保留 750 注，去掉
    // 250 注（25.0%）".
    if (args.porcelain())
        out() << QString::number(static_cast<double>(run.fraction), 'f', 6) << ' ' << run.rows - run.removed << ' '
              << run.removed << Qt::endl;
    else
        out() << QStringLiteral("保留 %1 注，去掉 %2 注（%3%）")
                     .arg(run.rows - run.removed)
                     .arg(run.removed)
                     .arg(QString::number(100.0 * static_cast<double>(run.fraction), 'f', 1))
              << Qt::endl;
    // Removing nothing or everything only prints a message, and neither case deletes rows even
    // with --delete.
    if (run.removed == 0) {
        err() << log::NothingRemovedMessage(period, level) << Qt::endl;
    } else if (run.removed == run.rows) {
        err() << log::AllRemovedMessage() << Qt::endl;
    } else if (remove && !StopWanted()) {
        log::DeleteRemovedAndRenumber(store, period);
    }
    // --verify does nothing at level 0. Below the asked level the command fails after the line is
    // printed, even if rows were already deleted.
    if (verify && level > 0) {
        out() << (args.porcelain() ? verificationLine(run, level, store.game().shape) : log::GuaranteeText(run, level)) << Qt::endl;
        if (run.guarantee.level < level)
            return ExitFailure;
    }
    return ExitOk;
}

} // namespace cq::cli
