#include "Cli.h"
#include "TextTable.h"

#include "history/HistoryImport.h"
#include "history/MirrorFetch.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QVariant>

namespace cq::cli {

namespace {

int current(store::Store& store, Arguments& args)
{
    args.positional(0, 0);
    const QVariant last = store::Scalar(store.main(),
                                        QStringLiteral("SELECT MAX(总期数) FROM 历史记录 WHERE 已完成='Y'"));
    const int current = (last.isNull() ? 0 : last.toInt()) + 1;
    if (args.porcelain()) {
        out() << current << Qt::endl;
    } else if (last.isNull()) {
        out() << QStringLiteral("当前期：总期数 %1（还没有已开奖的期）").arg(current) << Qt::endl;
    } else {
        const QVariant label =
            store::Scalar(store.main(), QStringLiteral("SELECT 期数 FROM 历史记录 WHERE 总期数=?"), {last});
        out() << QStringLiteral("当前期：总期数 %1（最后一期已开奖：第 %2 期，总期数 %3）")
                     .arg(current)
                     .arg(label.toInt())
                     .arg(last.toInt())
              << Qt::endl;
    }
    return ExitOk;
}

int report(const history::ImportResult& result, bool porcelain)
{
    if (!result.ok) {
        err() << result.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    if (porcelain)
        out() << result.stored << Qt::endl;
    else
        out() << QStringLiteral("存入 %1 期开奖记录").arg(result.stored) << Qt::endl;
    return ExitOk;
}

int import(store::Store& store, Arguments& args)
{
    const QString source = args.positional(1, 1).front();
    const QUrl url = history::SourceUrlFromUserInput(source);
    if (!history::IsAllowedSourceUrl(url))
        throw UsageError{QStringLiteral("SOURCE must be a file, or a file://, http:// or https:// address")};
    return report(history::ImportHistory(store, url, history::DefaultTimeoutMs), args.porcelain());
}

int update(store::Store& store, Arguments& args)
{
    args.positional(0, 0);
    return report(history::UpdateHistory(store, history::DefaultTimeoutMs), args.porcelain());
}

int mirrors(store::Store& store, Arguments& args)
{
    const QStringList urls = args.positional(0, 2);
    for (const QString& u : urls) {
        if (!history::IsAllowedSourceUrl(QUrl(u, QUrl::StrictMode)))
            throw UsageError{QStringLiteral("not an http, https or file address: %1").arg(u)};
    }
    const QString keys[2] = {store::SettingMirror1, store::SettingMirror2};
    if (!urls.isEmpty()) {
        store::Transaction tx(store.main());
        for (int i = 0; i < urls.size(); ++i)
            store.setSetting(keys[i], urls[i]);
        tx.commit();
    }
    for (const QString& key : keys)
        out() << store.setting(key) << Qt::endl;
    return ExitOk;
}

int historyRows(store::Store& store, Arguments& args)
{
    const int from = args.intOption(QStringLiteral("--from"), 0, 1 << 30, 0);
    args.positional(0, 0);
    QSqlQuery q = store::Exec(store.main(),
                              QStringLiteral("SELECT %1 FROM 历史记录 WHERE 总期数>=? ORDER BY 总期数 ASC")
                                  .arg(store::HistoryColumns().join(QLatin1Char(','))),
                              {from});
    TextTable table({{QStringLiteral("总期数"), 5}, {QStringLiteral("期数"), 7}, {QStringLiteral("红1"), 2},
                     {QStringLiteral("红2"), 2}, {QStringLiteral("红3"), 2}, {QStringLiteral("红4"), 2},
                     {QStringLiteral("红5"), 2}, {QStringLiteral("红6"), 2}, {QStringLiteral("蓝"), 2},
                     {QStringLiteral("码和"), 3}, {QStringLiteral("码距"), 2}, {QStringLiteral("奇数"), 1},
                     {QStringLiteral("直落"), 1}, {QStringLiteral("斜线"), 1}, {QStringLiteral("温参I"), 2},
                     {QStringLiteral("温参II"), 2}, {QStringLiteral("已完成"), 1}},
                    args.porcelain());
    while (q.next()) {
        QStringList fields;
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
        {QStringLiteral("current"), true, current},
        {QStringLiteral("import"), false, import},
        {QStringLiteral("update"), false, update},
        {QStringLiteral("mirrors"), false, mirrors},
        {QStringLiteral("history"), false, historyRows},
    };
}

} // namespace cq::cli
