#include "Cli.h"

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
    out() << (last.isNull() ? 0 : last.toInt()) + 1 << Qt::endl;
    return ExitOk;
}

int report(const history::ImportResult& result)
{
    if (!result.ok) {
        err() << result.error.simplified() << Qt::endl;
        return ExitFailure;
    }
    out() << result.stored << Qt::endl;
    return ExitOk;
}

int import(store::Store& store, Arguments& args)
{
    const QString source = args.positional(1, 1).front();
    const QUrl url = history::SourceUrlFromUserInput(source);
    if (!history::IsAllowedSourceUrl(url))
        throw UsageError{QStringLiteral("SOURCE must be a file, or a file://, http:// or https:// address")};
    return report(history::ImportHistory(store, url, history::DefaultTimeoutMs));
}

int update(store::Store& store, Arguments& args)
{
    args.positional(0, 0);
    return report(history::UpdateHistory(store, history::DefaultTimeoutMs));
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
    while (q.next()) {
        QStringList fields;
        for (int c = 0; c < 16; ++c)
            fields << QString::number(q.value(c).toInt());
        fields << q.value(16).toString();
        out() << fields.join(QLatin1Char(' ')) << '\n';
    }
    out().flush();
    return ExitOk;
}

} // namespace

std::vector<Command> HistoryCommands()
{
    return {
        {QStringLiteral("current"), QStringLiteral("current"), true, current},
        {QStringLiteral("import"), QStringLiteral("import SOURCE"), false, import},
        {QStringLiteral("update"), QStringLiteral("update"), false, update},
        {QStringLiteral("mirrors"), QStringLiteral("mirrors [URL1 [URL2]]"), false, mirrors},
        {QStringLiteral("history"), QStringLiteral("history [--from P]"), false, historyRows},
    };
}

} // namespace cq::cli
