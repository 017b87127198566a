/*
 * Reduces a QSqlError to one SQLite cause code. IsBusyError, IsDamageError and SqlErrorText each
 * use that code, and IsBusyError sets SqlFailure's busy flag. The cause comes from the native
 * code, or from SQLite's text where the code is a general one. When no code applies, the message
 * falls back to a missing table or column, a connection failure, or a generic line carrying the
 * raw code.
 */
#include "SqlErrorText.h"

#include <QRegularExpression>

namespace cq::store {

namespace {
// SQLite's result codes that name a cause.
enum Code {
    Error = 1,
    Perm = 3,
    NoMem = 7,
    ReadOnly = 8,
    Interrupt = 9,
    IoErr = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    Protocol = 15,
    Schema = 17,
    TooBig = 18,
    Constraint = 19,
    Mismatch = 20,
    Auth = 23,
    NotADb = 26,
    Busy = 5,
    Locked = 6,
};

// The cause of the failure: SQLite's primary result code (the low byte of an
// extended one); where that code is a general one (a trigger's RAISE, a step
// that failed), the cause SQLite's own text names.
int causeCode(const QSqlError& error)
{
    bool ok = false;
    // Masking the extended code keeps the primary one: 266 & 0xFF gives 10, an I/O error.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;
    // Error and Constraint are too general to trust, so the text is checked for a more exact
    // cause.
    if (ok && code != Error && code != Constraint)
        return code;
    static const struct {
        const char* text;
        int code;
    } named[] = {
        {"database or disk is full", Full},
        {"disk I/O error", IoErr},
        {"attempt to write a readonly database", ReadOnly},
        {"database is locked", Busy},
        {"database table is locked", Locked},
        {"database disk image is malformed", Corrupt},
        {"file is not a database", NotADb},
        {"unable to open database file", CantOpen},
    };
    const QString text = error.databaseText();
    // The first phrase the text contains, ignoring case, decides the code.
    for (const auto& n : named) {
        if (text.contains(QLatin1String(n.text), Qt::CaseInsensitive))
            return n.code;
    }
    // If no phrase matches, the general code stands; -1 when the native code was not a number.
    return ok ? code : -1;
}

// The few details of a failed statement that name something in the store.
QString statementDetail(const QString& sqliteText)
{
    static const QRegularExpression noTable(QStringLiteral("no such table: (\\S+)"));
    static const QRegularExpression noColumn(QStringLiteral("no such column: (\\S+)"));
    static const QRegularExpression noColumnNamed(QStringLiteral("table (\\S+) has no column named (\\S+)"));
    if (const auto m = noTable.match(sqliteText); m.hasMatch())
        return QStringLiteral("缺少数据表 %1").arg(m.captured(1));
    if (const auto m = noColumn.match(sqliteText); m.hasMatch())
        return QStringLiteral("缺少数据列 %1").arg(m.captured(1));
    if (const auto m = noColumnNamed.match(sqliteText); m.hasMatch())
        return QStringLiteral("数据表 %1 缺少数据列 %2").arg(m.captured(1), m.captured(2));
    return {};
}
} // namespace

bool IsBusyError(const QSqlError& error)
{
    const int code = causeCode(error);
    return code == Busy || code == Locked;
}

bool IsDamageError(const QSqlError& error)
{
    const int code = causeCode(error);
    return code == Corrupt || code == NotADb;
}

QString SqlErrorText(const QSqlError& error)
{
    switch (causeCode(error)) {
    case Busy:
    // Whole seconds: integer division drops any part of a second left in BusyWaitMs.
    case Locked: return QStringLiteral("文件被锁住，等了 %1 秒仍未释放").arg(BusyWaitMs / 1000);
    case Corrupt: return QStringLiteral("数据页损坏");
    case NotADb: return QStringLiteral("文件不是数据库");
    case ReadOnly: return QStringLiteral("文件只能读，不能写");
    case Perm:
    case Auth: return QStringLiteral("没有访问文件的权限");
    case IoErr: return QStringLiteral("读写文件时出错（磁盘或文件系统的错误）");
    case Full: return QStringLiteral("磁盘已满");
    case CantOpen: return QStringLiteral("无法打开文件");
    case NoMem: return QStringLiteral("内存不足");
    case Interrupt: return QStringLiteral("操作被中断");
    case Protocol: return QStringLiteral("文件锁出错");
    case Schema: return QStringLiteral("数据表的结构在操作中被改变了");
    case TooBig: return QStringLiteral("数据过大");
    case Constraint: return QStringLiteral("数据不符合数据表的约束");
    case Mismatch: return QStringLiteral("数据类型不符");
    default: break;
    }
    // Reached for codes the switch does not name, plain Error among them, and for -1.
    if (const QString detail = statementDetail(error.databaseText()); !detail.isEmpty())
        return detail;
    if (error.type() == QSqlError::ConnectionError)
        return QStringLiteral("无法打开数据文件");
    return error.nativeErrorCode().isEmpty()
               ? QStringLiteral("数据库操作失败")
               : QStringLiteral("数据库操作失败（SQLite 错误码 %1）").arg(error.nativeErrorCode());
}

} // namespace cq::store
