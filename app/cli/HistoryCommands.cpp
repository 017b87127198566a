/*
 * Runs the commands on draw history: the current period, importing from one source, updating from
 * the list of sources, editing that list and the two mirror settings, and printing the stored
 * draws. Import and update results pass through printDetails, which lists a source's conflicts,
 * gaps, skipped and doubtful entries. update also reads the last complete period before fetching,
 * so it can check the tickets of the draws that arrived. sources and mirrors write to the same
 * source list, and each ends by printing what is stored.
 */
#include "Cli.h"
#include "StopSignals.h"
#include "TextTable.h"

#include "history/Freshness.h"
#include "history/HistoryImport.h"
#include "history/MirrorFetch.h"
#include "history/SourceChain.h"
#include "log/ArrivedDrawCheck.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QDateTime>
#include <QVariant>

namespace cq::cli {

namespace {

int current(store::Store& store, Arguments& args)
{
    args.positional(0, 0);
    const QVariant last = store::Scalar(store.main(),
                                        QStringLiteral("SELECT MAX(总期数) FROM 历史记录 WHERE 已完成='Y'"));
    // The current period is one past the highest completed 总期数, so a history with no completed
    // draw gives 1, and a last completed 3000 gives 3001.
    const int current = (last.isNull() ? 0 : last.toInt()) + 1;
    if (args.porcelain()) {
        out() << current << Qt::endl;
    } else if (last.isNull()) {
        out() << QStringLiteral("当前期：总期数 %1（还没有已开奖的期）").arg(current) << Qt::endl;
    } else {
        // The draw's own 期数 label is looked up by the 总期数 just found, for the human line only.
        const QVariant label =
            store::Scalar(store.main(), QStringLiteral("SELECT 期数 FROM 历史记录 WHERE 总期数=?"), {last});
        out() << QStringLiteral("当前期：总期数 %1（最后一期已开奖：第 %2 期，总期数 %3）")
                     .arg(current)
                     .arg(label.toInt())
                     .arg(last.toInt())
              << Qt::endl;
    }
    // A freshness note goes to stderr, so the porcelain number on stdout stays alone.
    if (const auto fresh = history::LoadFreshness(store.main(), QDateTime::currentSecsSinceEpoch(), store.game()))
        err() << history::FreshnessText(*fresh) << Qt::endl;
    return ExitOk;
}

// The details of what a source held, one indented line each.
void printDetails(QTextStream& to, const history::SourceOutcome& o)
{
    // Each kind of detail has its own prefix, and lines are simplified so that each entry stays on
    // one line.
    for (const QString& c : o.conflicts)
        to << "  冲突 " << c << '\n';
    for (const QString& g : o.gaps)
        to << "  缺期 " << g << '\n';
    for (const QString& r : o.rejected)
        to << "  跳过 " << r.simplified() << '\n';
    for (const QString& n : o.notes)
        to << "  存疑 " << n.simplified() << '\n';
    to.flush();
}

int report(const history::ImportResult& result, bool porcelain)
{
    // Details come first, even when the import failed.
    printDetails(err(), result.outcome);
    if (!result.ok) {
        err() << result.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    // When no draws were served from the source, the error text is printed as a note with the
    // number of draws completed, and the command still succeeds.
    if (!result.outcome.served)
        err() << QStringLiteral("%1；补上了 %2 期的开奖日期、销售额或奖级")
                     .arg(result.error.simplified())
                     .arg(result.outcome.completed)
              << Qt::endl;
    if (porcelain)
        out() << result.stored << Qt::endl;
    else
        out() << QStringLiteral("存入 %1 期开奖记录").arg(result.stored) << Qt::endl;
    return ExitOk;
}

int import(store::Store& store, Arguments& args)
{
    // Exactly one positional word, the source. It is checked as input first, then as an address
    // whose scheme must be file, http or https.
    const QString source = args.positional(1, 1).front();
    if (const QString problem = history::SourceInputProblem(source); !problem.isEmpty())
        throw UsageError{problem, problem};
    const QUrl url = history::SourceUrlFromUserInput(source);
    if (!history::IsAllowedSourceUrl(url))
        throw UsageError{QStringLiteral("来源必须是文件，或者 file://、http://、https:// 开头的地址"),
                         QStringLiteral("SOURCE must be a file, or a file://, http:// or https:// address")};
    return report(history::ImportHistory(store, url, history::DefaultTimeoutMs), args.porcelain());
}

void printArrivedChecks(const QList<log::ArrivedDrawCheck>& checks)
{
    // Checks whose run succeeded go to stdout; the others go to stderr.
    for (const log::ArrivedDrawCheck& c : checks)
        (c.run.ok ? out() : err()) << log::ArrivedCheckText(c) << '\n';
}

int update(store::Store& store, Arguments& args)
{
    // The budget is given in seconds (1..86400, default UpdateBudgetMs / 1000) and is passed on in
    // milliseconds.
    const int budgetSeconds = args.intOption(QStringLiteral("--timeout"), 1, 86'400, history::UpdateBudgetMs / 1000);
    // Checking is on unless --no-check is given or the stored setting turns it off.
    const bool check = !args.flag(QStringLiteral("--no-check")) && log::CheckArrivedDrawsEnabled(store.main());
    args.positional(0, 0);
    // This is read before the update, so CheckArrivedDraws sees only the draws added after it.
    const int before = log::LastCompletePeriod(store.main());
    history::UpdateControl control;
    // The update shares the program's stop flag, so a stop signal ends it with report.stopped set.
    control.stop = &StopFlag();
    const history::UpdateReport report =
        history::UpdateFromSources(store, budgetSeconds * 1000, history::DefaultTimeoutMs, control);
    if (report.stopped)
        return ExitFailure; // interrupted: main tells it
    // For scripts the count comes first, as it always has; each source asked follows.
    if (report.ok && args.porcelain())
        out() << report.added << '\n';
    // Each source asked gets its position, address and summary, with its details on stdout, unlike
    // import, which writes them to stderr.
    for (const history::SourceOutcome& o : report.sources) {
        out() << o.position << ' ' << o.address << ' ' << o.summary().simplified() << '\n';
        printDetails(out(), o);
    }
    if (report.ok && !args.porcelain())
        out() << QStringLiteral("共新增 %1 期开奖记录").arg(report.added) << '\n';
    // The tickets of the draws that came in, checked at once (scripts keep their lines as they were).
    if (check && report.added > 0 && !args.porcelain())
        printArrivedChecks(log::CheckArrivedDraws(store, before));
    out().flush();
    // The failure summary comes after the per-source lines, and the command fails even though
    // sources were listed.
    if (!report.ok) {
        err() << history::UpdateSummary(report).simplified() << Qt::endl;
        return ExitFailure;
    }
    return ExitOk;
}

QString checkedAddress(const QString& address)
{
    // The address comes back unchanged, or the problem text becomes the usage error in both
    // languages.
    if (const QString problem = history::SourceAddressProblem(address); !problem.isEmpty())
        throw UsageError{problem, problem};
    return address;
}

int sources(store::Store& store, Arguments& args)
{
    const QStringList words = args.positional(0, 3);
    const QSqlDatabase db = store.main();
    // With no words the action is list. Each action needs its exact word count: "add URL" is 2
    // words and "move 3 1" is 3 words, which moves position 3 to 1.
    const QString action = words.value(0, QStringLiteral("list"));
    const auto position = [&](int i) {
        bool ok = false;
        const int n = words.value(i).toInt(&ok);
        // Only whole integers are accepted here; whether the position exists is reported by the
        // call that uses it.
        if (!ok)
            throw UsageError{QStringLiteral("N 是数据来源在列表中的位置（一个整数）"),
                             QStringLiteral("N is a position in the list of sources")};
        return n;
    };
    bool found = true;
    if (action == QLatin1String("list") && words.size() <= 1) {
    } else if (action == QLatin1String("add") && words.size() == 2) {
        history::AddSource(db, checkedAddress(words[1]));
    } else if (action == QLatin1String("remove") && words.size() == 2) {
        found = history::RemoveSource(db, position(1));
    } else if (action == QLatin1String("move") && words.size() == 3) {
        found = history::MoveSource(db, position(1), position(2));
    } else if (action == QLatin1String("reset") && words.size() == 1) {
        history::ResetSources(db, store.game());
    } else {
        throw UsageError{QStringLiteral("sources 后面只能是 list、add URL、remove N、move N M 或 reset"),
                         QStringLiteral("sources [list | add URL | remove N | move N M | reset]")};
    }
    // A position not in the list prints an error and skips the listing.
    if (!found) {
        err() << "没有这个位置的数据来源" << Qt::endl;
        return ExitFailure;
    }
    // Every action that succeeds ends by printing the whole list, with the last time and outcome
    // where a source has one.
    for (const history::SourceEntry& e : history::LoadSources(db)) {
        out() << e.position << ' ' << e.address;
        if (!e.lastTime.isEmpty())
            out() << "  [" << e.lastTime << "] " << e.lastOutcome.simplified();
        out() << '\n';
    }
    out().flush();
    return ExitOk;
}

int mirrors(store::Store& store, Arguments& args)
{
    const QStringList urls = args.positional(0, 2);
    // Every URL is checked before anything is written, so one bad address leaves the settings and
    // the list unchanged.
    for (const QString& u : urls)
        checkedAddress(u);
    const QString keys[2] = {store::SettingMirror1, store::SettingMirror2};
    if (!urls.isEmpty()) {
        // The mirrors are the user's own sources: they replace the earlier
        // mirrors in the list of sources, after the others.
        QStringList chain;
        for (const history::SourceEntry& e : history::LoadSources(store.main()))
            chain << e.address;
        // Only the mirrors being replaced are removed: with one URL, only the first mirror's old
        // address leaves the list. For example, [A, B, M1] with old first mirror M1 and new X
        // becomes [A, B, X].
        for (int i = 0; i < urls.size(); ++i)
            chain.removeAll(store.setting(keys[i]));
        for (const QString& u : urls) {
            if (!chain.contains(u))
                chain << u;
        }
        // The settings are written in one transaction; the source list is set afterwards, outside
        // it.
        store::Transaction tx(store.main());
        for (int i = 0; i < urls.size(); ++i)
            store.setSetting(keys[i], urls[i]);
        tx.commit();
        history::SetSources(store.main(), chain);
    }
    // Both mirror settings are printed whether or not anything was changed.
    for (const QString& key : keys)
        out() << store.setting(key) << Qt::endl;
    return ExitOk;
}

int historyRows(store::Store& store, Arguments& args)
{
    // Rows from total period --from upward (0..1<<30, default 0), oldest first.
    const int from = args.intOption(QStringLiteral("--from"), 0, 1 << 30, 0);
    args.positional(0, 0);
    const Game& game = store.game();
    QSqlQuery q = store::Exec(store.main(),
                              QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数>=? ORDER BY 总期数 ASC")
                                  .arg(store::HistoryColumns(game).join(QLatin1Char(','))),
                              {from});
    TextTable table({{QStringLiteral("总期数"), 5}, {QStringLiteral("期数"), 7}}, args.porcelain());
    table.addColumns(NumberHeadings(game));
    table.addColumns({{QStringLiteral("码和"), 3}, {QStringLiteral("码距"), 2}, {QStringLiteral("奇数"), 1},
                      {QStringLiteral("直落"), 1}, {QStringLiteral("斜线"), 1}, {QStringLiteral("温参I"), 2},
                      {QStringLiteral("温参II"), 2}, {QStringLiteral("已完成"), 1}});
    while (q.next()) {
        QStringList fields;
        // Each row holds 17 fields in the order HistoryColumns gives: the first 16 are printed as
        // integers and the last as text.
        for (int c = 0; c < 16; ++c)
            fields << QString::number(q.value(c).toInt());
        fields << q.value(16).toString();
        table.row(fields);
    }
    out().flush();
    return ExitOk;
}

} // namespace

std::vector<Command> HistoryCommands()
{
    return {
        {QStringLiteral("current"), true, current, true},
        {QStringLiteral("import"), false, import, true},
        {QStringLiteral("update"), false, update, true},
        {QStringLiteral("mirrors"), false, mirrors, true},
        {QStringLiteral("sources"), false, sources, true},
        {QStringLiteral("history"), false, historyRows, true},
    };
}

} // namespace cq::cli
