#include "StoreHealth.h"

#include "FileSafety.h"
#include "SqlErrorText.h"
#include "SystemFiles.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <functional>

namespace cq::store {

QStringList MainStoreTables()
{
    return {QStringLiteral("历史记录"), QStringLiteral("日志表"), QStringLiteral("参数表"), QStringLiteral("号码特性"),
            QStringLiteral("号码选项"), QStringLiteral("区间名称"), QStringLiteral("程序设置")};
}

QStringList DistributionTables()
{
    return {QStringLiteral("号码分布")};
}

QString GrowingTable()
{
    return QStringLiteral("日志表");
}

namespace {
StoreFileCheck failed(const QSqlError& error)
{
    return {SqlErrorText(error), IsDamageError(error), IsBusyError(error)};
}

// The quick check of the whole file, or of every table but those checked later.
StoreFileCheck quickCheck(QSqlQuery& q, const QStringList& tables, const QStringList& checkedLater)
{
    QStringList checks;
    if (checkedLater.isEmpty()) {
        checks << QStringLiteral("PRAGMA quick_check");
    } else {
        // A table that is missing is reported by name further on.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'")))
            return failed(q.lastError());
        QStringList present;
        while (q.next())
            present << q.value(0).toString();
        q.finish();
        for (const QString& table : tables) {
            if (present.contains(table) && !checkedLater.contains(table))
                checks << QStringLiteral("PRAGMA quick_check(\"%1\")").arg(table);
        }
    }
    for (const QString& check : checks) {
        if (!q.exec(check) || !q.next())
            return failed(q.lastError());
        // SQLite's own list of what is wrong is English and for experts: it is not shown.
        if (q.value(0).toString() != QLatin1String("ok"))
            return {QStringLiteral("数据库检查未通过，文件已损坏"), true, false};
        q.finish();
    }
    return {};
}
} // namespace

QString StoreFileProblem(const QString& file, const QStringList& tables, const QStringList& checkedLater)
{
    return CheckStoreFile(file, tables, checkedLater).problem;
}

StoreFileCheck CheckStoreFile(const QString& file, const QStringList& tables, const QStringList& checkedLater)
{
    static QAtomicInt counter;
    const QString name = QStringLiteral("cq-health-%1").arg(counter.fetchAndAddRelaxed(1));
    StoreFileCheck check;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyWaitMs));
        if (!db.open()) {
            check = failed(db.lastError());
        } else {
            QSqlQuery q(db);
            check = quickCheck(q, tables, checkedLater);
            if (check.problem.isEmpty()) {
                q.finish();
                if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'")))
                    check = failed(q.lastError());
                QStringList present;
                while (q.isActive() && q.next())
                    present << q.value(0).toString();
                for (const QString& table : tables) {
                    if (!check.problem.isEmpty())
                        break;
                    if (!present.contains(table)) {
                        check.problem = present.isEmpty() ? QStringLiteral("文件是空的，没有任何数据表")
                                                          : QStringLiteral("缺少数据表 %1").arg(table);
                        check.damaged = true;
                    }
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

QStringList BackupFiles(const QString& storePath)
{
    QStringList files{storePath + QStringLiteral(".bak")};
    for (int g = 1; g < BackupGenerations; ++g)
        files << storePath + QStringLiteral(".bak.%1").arg(g);
    return files;
}

void RotateBackups(const QString& storePath)
{
    const QStringList files = BackupFiles(storePath);
    for (int g = files.size() - 1; g > 0; --g) {
        if (QFile::exists(files[g - 1]))
            ReplaceFile(files[g - 1], files[g]);
    }
}

namespace {
const QString DayFormat = QStringLiteral("yyyy-MM-dd");

QString dailyPrefix(const QString& storePath)
{
    return QFileInfo(storePath).fileName() + QStringLiteral(".bak.");
}
} // namespace

QStringList DailyBackupFiles(const QString& storePath, const QDate& today)
{
    const QFileInfo store(storePath);
    const QString prefix = dailyPrefix(storePath);
    QStringList days;
    QStringList ahead;
    for (const QString& name : store.dir().entryList({prefix + QStringLiteral("????-??-??")}, QDir::Files)) {
        const QDate day = QDate::fromString(name.mid(prefix.size()), DayFormat);
        if (day.isValid())
            (day > today ? ahead : days) << name;
    }
    std::sort(days.begin(), days.end(), std::greater<>());
    std::sort(ahead.begin(), ahead.end(), std::greater<>());
    QStringList files;
    for (const QString& name : days + ahead)
        files << store.dir().filePath(name);
    return files;
}

void KeepDailyBackup(const QString& storePath, const QDate& day)
{
    const QString backup = storePath + QStringLiteral(".bak");
    const QString target = storePath + QStringLiteral(".bak.") + day.toString(DayFormat);
    const QString work = target + QStringLiteral(".new");
    QFile::remove(work);
    const bool linked = system::LinkFile(backup, work);
    if (linked ? !ReplaceFile(work, target) : !CopyFileAtomically(backup, target)) {
        QFile::remove(work);
        return;
    }
    const QStringList days = DailyBackupFiles(storePath, day);
    for (int i = DailyBackupDays; i < days.size(); ++i)
        QFile::remove(days[i]);
}

QString SetAsideDamaged(const QString& file)
{
    const QString target =
        file + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return ReplaceFile(file, target) ? target : QString();
}

bool SetAsideJournals(const QString& storePath, const QString& asidePath)
{
    bool moved = true;
    for (const QString& suffix : {WriteAheadLogSuffix, RollbackJournalSuffix}) {
        const QString journal = storePath + suffix;
        if (!QFile::exists(journal))
            continue;
        if (asidePath.isEmpty())
            moved = !SetAsideDamaged(journal).isEmpty() && moved;
        else
            moved = ReplaceFile(journal, asidePath + suffix) && moved;
    }
    // The index is rebuilt from the log whenever it is missing.
    QFile::remove(storePath + LogIndexSuffix);
    return moved && !QFile::exists(storePath + WriteAheadLogSuffix) && !QFile::exists(storePath + RollbackJournalSuffix);
}

} // namespace cq::store
