#include "Schema.h"

#include "core/FilterSettings.h"

#include <QVariant>

namespace cq::store {

QStringList HistoryColumns()
{
    return {QStringLiteral("总期数"), QStringLiteral("期数"), QStringLiteral("红球A"), QStringLiteral("红球B"),
            QStringLiteral("红球C"), QStringLiteral("红球D"), QStringLiteral("红球E"), QStringLiteral("红球F"),
            QStringLiteral("蓝球"), QStringLiteral("码和"), QStringLiteral("码距"), QStringLiteral("奇数"),
            QStringLiteral("直落号码"), QStringLiteral("数字斜线"), QStringLiteral("温参I"), QStringLiteral("温参II"),
            QStringLiteral("已完成")};
}

QString DistributionColumnName(int position)
{
    return position <= 33 ? QStringLiteral("N%1").arg(position, 2, 10, QLatin1Char('0'))
                          : QStringLiteral("N%1B").arg(position - 33, 2, 10, QLatin1Char('0'));
}

QStringList DistributionNumberColumns()
{
    QStringList names;
    for (int p = 1; p <= 49; ++p)
        names << DistributionColumnName(p);
    return names;
}

QStringList MainStoreSchema()
{
    QStringList s;
    s << QStringLiteral(
        "CREATE TABLE 历史记录 (总期数 INTEGER PRIMARY KEY, 期数 INTEGER, 红球A INTEGER, 红球B INTEGER, "
        "红球C INTEGER, 红球D INTEGER, 红球E INTEGER, 红球F INTEGER, 蓝球 INTEGER, 码和 INTEGER, 码距 INTEGER, "
        "奇数 INTEGER, 直落号码 INTEGER, 数字斜线 INTEGER, 温参I INTEGER, 温参II INTEGER, 已完成 TEXT)");
    s << QStringLiteral(
        "CREATE TABLE 日志表 (ID INTEGER PRIMARY KEY, 序号 INTEGER, 总期数 INTEGER, 红球A INTEGER, 红球B INTEGER, "
        "红球C INTEGER, 红球D INTEGER, 红球E INTEGER, 红球F INTEGER, 蓝球 INTEGER, 红球中 INTEGER, 蓝球中 INTEGER, "
        "缩水标记 INTEGER)");
    s << QStringLiteral("CREATE INDEX 日志表_总期数 ON 日志表 (总期数, 序号)");
    QString slotColumns;
    for (int k = 0; k < 20; ++k)
        slotColumns += QStringLiteral(", \"%1\" TEXT").arg(k, 2, 10, QLatin1Char('0'));
    s << QStringLiteral("CREATE TABLE 参数表 (\"Index\" INTEGER PRIMARY KEY, 参数名称 TEXT%1)").arg(slotColumns);
    s << QStringLiteral("CREATE TABLE 号码特性 (\"Index\" INTEGER PRIMARY KEY, 所属区间 TEXT, 选项 TEXT)");
    s << QStringLiteral("CREATE TABLE 号码选项 (号码选项 TEXT)");
    s << QStringLiteral("CREATE TABLE 区间名称 (区间名称 TEXT)");
    s << QStringLiteral("CREATE TABLE 程序设置 (名称 TEXT PRIMARY KEY, 值 TEXT)");
    return s;
}

QStringList DistributionSchema()
{
    QString columns = QStringLiteral("总期数 TEXT");
    for (const QString& name : DistributionNumberColumns())
        columns += QStringLiteral(", %1 TEXT").arg(name);
    columns += QStringLiteral(", ID INTEGER, 已完成 TEXT");
    return {QStringLiteral("CREATE TABLE 号码分布 (%1)").arg(columns)};
}

QList<BoundStatement> FixedRows()
{
    QList<BoundStatement> rows;
    const QString kindNames[8] = {QStringLiteral("码和"), QStringLiteral("码距"), QStringLiteral("奇数"),
                                  QStringLiteral("数字斜线"), QStringLiteral("直落号码"), QStringLiteral("温参I"),
                                  QStringLiteral("温参II"), QStringLiteral("蓝球")};
    QString placeholders;
    for (int k = 0; k < 22; ++k)
        placeholders += k ? QStringLiteral(",?") : QStringLiteral("?");
    const QString insertRange = QStringLiteral("INSERT INTO 参数表 VALUES (%1)").arg(placeholders);
    // Every slot a kind shows starts selected: nothing is filtered until the
    // user decides. Slots a kind does not have stay unselected, or their
    // empty band (0, 0) would let the value 0 through.
    for (int index = 0; index < 18; ++index) {
        QVariantList values{index, index < 8 ? kindNames[index] : QStringLiteral("区间%1").arg(QChar(u'A' + index - 8))};
        for (int k = 0; k < 20; ++k)
            values << (index < 8 && k >= KindSlotCount(index + 1) ? QStringLiteral("0") : QStringLiteral("1"));
        rows.append({insertRange, values});
    }
    for (int index = 1; index <= 49; ++index) {
        const QChar zone = index <= 11 ? u'A' : index <= 22 ? u'B' : index <= 33 ? u'C' : u'D';
        rows.append({QStringLiteral("INSERT INTO 号码特性 VALUES (?,?,?)"), {index, QString(zone), QStringLiteral("")}});
    }
    for (const QString& option : {QStringLiteral("√"), QStringLiteral("×"), QStringLiteral("")})
        rows.append({QStringLiteral("INSERT INTO 号码选项 VALUES (?)"), {option}});
    for (int z = 0; z < 10; ++z)
        rows.append({QStringLiteral("INSERT INTO 区间名称 VALUES (?)"), {QString(QChar(u'A' + z))}});
    rows.append({QStringLiteral("INSERT INTO 区间名称 VALUES (?)"), {QStringLiteral("")}});
    const std::pair<QString, QString> settings[] = {
        {SettingMirror1, QStringLiteral("https://data1.chengqiong.cn/SSQhistory.txt")},
        {SettingMirror2, QStringLiteral("https://data2.chengqiong.cn/SSQhistory.txt")},
        {SettingUpdateAddress, QStringLiteral("https://www.chengqiong.cn/update.php?")},
        {SettingQueryAddress, DefaultQueryAddress},
    };
    for (const auto& [key, value] : settings)
        rows.append({QStringLiteral("INSERT INTO 程序设置 VALUES (?,?)"), {key, value}});
    return rows;
}

} // namespace cq::store
