/*
 * Exports one period's log rows to a text file. Rows are read in 序号 order and rendered by
 * ExportText, then the path is replaced in one atomic write. abandon is checked while reading and
 * again before writing.
 */
#include "LogExport.h"
#include "TicketColumns.h"

#include "store/FileSafety.h"
#include "store/Sql.h"
#include "store/Store.h"

#include <QSqlQuery>
#include <QVariant>

namespace cq::log {

QString DefaultExportPath()
{
    const QString dir = store::TempDirPath();
    // No temporary folder gives an empty path, which ExportLogText reports as an error.
    return dir.isEmpty() ? QString() : dir + ExportFileName;
}

ExportRun ExportLogText(store::Store& store, int period, const ExportOptions& options, const QString& path,
                        const std::function<bool()>& abandon)
{
    ExportRun run;
    run.path = path;
    if (path.isEmpty()) {
        run.error = QStringLiteral("没有可以写入的临时文件夹");
        return run;
    }
    // A path inside the data folder is refused before anything is read.
    if (store::IsFileOfFolder(path, store.dataDir())) {
        run.error = QStringLiteral("不能把导出文件写进数据文件夹 %1：那里的文件是程序自己的数据").arg(store.dataDir());
        return run;
    }
    const Game& game = store.game();
    std::vector<ExportRow> rows;
    try {
        QSqlQuery q = store::Exec(
            store.main(),
            QStringLiteral("select 序号,总期数,%1 from 日志表 where 总期数=? order by 序号 asc ").arg(NumberColumnList(game)),
            {period});
        while (q.next()) {
            // abandon is asked at row 0 and then every 4096 rows, so a long period can be given up
            // without asking on each row.
            if (abandon && rows.size() % 4096 == 0 && abandon()) {
                run.abandoned = true;
                return run;
            }
            ExportRow r;
            r.serial = q.value(0).toInt();
            r.period = q.value(1).toInt();
            r.numbers = ReadTicket(q, 2, game);
            rows.push_back(r);
        }
    } catch (const store::SqlFailure& failure) {
        run.error = failure.message;
        return run;
    }
    const std::string text = ExportText(options, rows, game.shape);
    if (abandon && abandon()) {
        run.abandoned = true;
        return run;
    }
    QString error;
    // Leftover work files for this path are cleared before the atomic write.
    store::RemoveStaleWorkFiles(path);
    if (!store::WriteFileAtomically(path, QByteArray::fromStdString(text), &error)) {
        run.error = QStringLiteral("无法写入导出文件 %1：%2").arg(path, error);
        return run;
    }
    run.rows = static_cast<std::int32_t>(rows.size());
    run.ok = true;
    return run;
}

} // namespace cq::log
