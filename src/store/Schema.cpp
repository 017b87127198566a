/*
 * Derives, for each game, its store file names, its column names and the statements that create
 * and fill a new store. Column lists are built from the game's front and back names and counts, so
 * MainStoreSchema, the history loader and the upgrade steps all name the same columns. FixedRows
 * inserts into the tables MainStoreSchema creates, so it runs only after those statements.
 */
#include "Schema.h"

#include "core/FilterSettings.h"
#include "core/Game.h"

#include <QVariant>

namespace cq::store {

StoreFiles StoreFilesOf(const Game& game)
{
    // Any game other than 双色球 gets names carrying its key; its backup is always the main name plus
    // ".bak".
    if (game.id == GameId::Ssq)
        return {MainStoreFile, StoreBackupFile, DistributionFile};
    const QString key = QString::fromLatin1(game.key.data(), static_cast<qsizetype>(game.key.size()));
    const QString main = QStringLiteral("chengqiong-%1.db").arg(key);
    return {main, main + QStringLiteral(".bak"), QStringLiteral("号码分布-%1.mdb").arg(key)};
}

namespace {
QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// 红球A, 红球B … or 后区A, 后区B; a kind with one number has no letter (蓝球).
QStringList lettered(std::string_view name, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << (count == 1 ? text(name) : text(name) + QChar(u'A' + i));
    return names;
}
} // namespace

QString DefaultQueryAddress(const Game& game)
{
    // 双色球 has its own page; every other game gets the second one.
    return game.id == GameId::Ssq ? QStringLiteral("https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/")
                                  : QStringLiteral("https://www.lottery.gov.cn/kj/kjlb.html?dlt");
}

QStringList NumberColumns(const Game& game)
{
    // Fronts first, then backs: the order in which the tables' number columns are created and
    // read.
    return lettered(game.frontName, game.shape.frontCount) + lettered(game.backName, game.shape.backCount);
}

QString FrontHitsColumn(const Game& game)
{
    return text(game.frontName) + QStringLiteral("中");
}

QString BackHitsColumn(const Game& game)
{
    return text(game.backName) + QStringLiteral("中");
}

bool HasZhuijia(const Game& game)
{
    return game.zhuijiaYuan > 0;
}

QStringList HistoryColumns(const Game& game)
{
    return QStringList{QStringLiteral("总期数"), QStringLiteral("期数")} + NumberColumns(game) +
           QStringList{QStringLiteral("码和"), QStringLiteral("码距"), QStringLiteral("奇数"), QStringLiteral("直落号码"),
                       QStringLiteral("数字斜线"), QStringLiteral("温参I"), QStringLiteral("温参II"),
                       QStringLiteral("已完成")};
}

QString DistributionColumnName(int position, const Game& game)
{
    const int fronts = game.shape.frontMax;
    // With frontMax 33, position 5 gives "N05" and position 34 gives "N01B".
    return position <= fronts ? QStringLiteral("N%1").arg(position, 2, 10, QLatin1Char('0'))
                              : QStringLiteral("N%1B").arg(position - fronts, 2, 10, QLatin1Char('0'));
}

QStringList DistributionNumberColumns(const Game& game)
{
    QStringList names;
    for (int p = 1; p <= game.shape.positions(); ++p)
        names << DistributionColumnName(p, game);
    return names;
}

QStringList MainStoreSchema(const Game& game)
{
    QString numbers;
    // Each name is followed by ", ", so the fragment fits in front of the next column in both
    // CREATE statements.
    for (const QString& name : NumberColumns(game))
        numbers += QStringLiteral("%1 INTEGER, ").arg(name);
    QStringList s;
    s << QStringLiteral("CREATE TABLE 历史记录 (总期数 INTEGER PRIMARY KEY, 期数 INTEGER, %1码和 INTEGER, 码距 INTEGER, "
                        "奇数 INTEGER, 直落号码 INTEGER, 数字斜线 INTEGER, 温参I INTEGER, 温参II INTEGER, 已完成 TEXT)")
             .arg(numbers);
    // The three-argument arg substitutes in one pass, so the text put in for %1 is not scanned
    // again for %2 or %3.
    s << QStringLiteral("CREATE TABLE 日志表 (ID INTEGER PRIMARY KEY, 序号 INTEGER, 总期数 INTEGER, %1%2 INTEGER, "
                        "%3 INTEGER, 缩水标记 INTEGER)")
             .arg(numbers, FrontHitsColumn(game), BackHitsColumn(game));
    // Finds a draw's log rows in 序号 order without scanning the whole table.
    s << QStringLiteral("CREATE INDEX 日志表_总期数 ON 日志表 (总期数, 序号)");
    QString slotColumns;
    for (int k = 0; k < SlotCount; ++k)
        slotColumns += QStringLiteral(", \"%1\" TEXT").arg(k, 2, 10, QLatin1Char('0'));
    // Index is quoted because INDEX is an SQL keyword.
    s << QStringLiteral("CREATE TABLE 参数表 (\"Index\" INTEGER PRIMARY KEY, 参数名称 TEXT%1)").arg(slotColumns);
    s << QStringLiteral("CREATE TABLE 号码特性 (\"Index\" INTEGER PRIMARY KEY, 所属区间 TEXT, 选项 TEXT)");
    s << QStringLiteral("CREATE TABLE 号码选项 (号码选项 TEXT)");
    s << QStringLiteral("CREATE TABLE 区间名称 (区间名称 TEXT)");
    s << QStringLiteral("CREATE TABLE 程序设置 (名称 TEXT PRIMARY KEY, 值 TEXT)");
    return s;
}

QStringList DistributionSchema(const Game& game)
{
    // Every column of 号码分布 is TEXT, 总期数 included.
    QString columns = QStringLiteral("总期数 TEXT");
    for (const QString& name : DistributionNumberColumns(game))
        columns += QStringLiteral(", %1 TEXT").arg(name);
    columns += QStringLiteral(", ID INTEGER, 已完成 TEXT");
    return {QStringLiteral("CREATE TABLE 号码分布 (%1)").arg(columns)};
}

QList<BoundStatement> FixedRows(const Game& game)
{
    QList<BoundStatement> rows;
    const QString kindNames[8] = {QStringLiteral("码和"), QStringLiteral("码距"), QStringLiteral("奇数"),
                                  QStringLiteral("数字斜线"), QStringLiteral("直落号码"), QStringLiteral("温参I"),
                                  QStringLiteral("温参II"), text(game.backName)};
    QString placeholders;
    // 22 values per row: Index, 参数名称 and twenty slot flags.
    for (int k = 0; k < 22; ++k)
        placeholders += k ? QStringLiteral(",?") : QStringLiteral("?");
    const QString insertRange = QStringLiteral("INSERT INTO 参数表 VALUES (%1)").arg(placeholders);
    // Every slot a kind shows starts selected: nothing is filtered until the
    // user decides. Slots a kind does not have stay unselected, or their
    // empty band (0, 0) would let the value 0 through.
    for (int index = 0; index < 18; ++index) {
        // Rows 0 to 7 are the eight kinds; rows 8 to 17 are zones 区间A to 区间J, so index 9 becomes
        // 区间B.
        QVariantList values{index, index < 8 ? kindNames[index] : QStringLiteral("区间%1").arg(QChar(u'A' + index - 8))};
        for (int k = 0; k < 20; ++k)
            values << (index < 8 && k >= KindSlotCount(index + 1, game) ? QStringLiteral("0") : QStringLiteral("1"));
        rows.append({insertRange, values});
    }
    // The fronts in the game's three default zones A, B, C; the backs in D.
    const auto& zones = game.defaultZones;
    for (int index = 1; index <= game.shape.positions(); ++index) {
        // The number's position is checked against the highs of the first three zones in turn, and
        // anything above the third goes to D. With highs 11, 22 and 33, position 12 falls in B and
        // position 34 in D.
        const QChar zone = index <= zones[0].high ? u'A' : index <= zones[1].high ? u'B' : index <= zones[2].high ? u'C' : u'D';
        rows.append({QStringLiteral("INSERT INTO 号码特性 VALUES (?,?,?)"), {index, QString(zone), QStringLiteral("")}});
    }
    // The empty option is the blank, which MarkText yields for an unmarked number.
    for (const QString& option : {QStringLiteral("√"), QStringLiteral("×"), QStringLiteral("")})
        rows.append({QStringLiteral("INSERT INTO 号码选项 VALUES (?)"), {option}});
    // Zone names A to J match the rows 区间A to 区间J of 参数表; the empty row that follows is the blank
    // zone.
    for (int z = 0; z < 10; ++z)
        rows.append({QStringLiteral("INSERT INTO 区间名称 VALUES (?)"), {QString(QChar(u'A' + z))}});
    rows.append({QStringLiteral("INSERT INTO 区间名称 VALUES (?)"), {QStringLiteral("")}});
    const bool ssq = game.id == GameId::Ssq;
    // Only 双色球 gets mirror addresses; every other game stores empty text. upgradeTo1 leaves
    // addresses of this form out of 数据源.
    const std::pair<QString, QString> settings[] = {
        {SettingMirror1, ssq ? QStringLiteral("https://data1.chengqiong.cn/SSQhistory.txt") : QString()},
        {SettingMirror2, ssq ? QStringLiteral("https://data2.chengqiong.cn/SSQhistory.txt") : QString()},
        {SettingUpdateAddress, QStringLiteral("https://www.chengqiong.cn/update.php?")},
        {SettingQueryAddress, DefaultQueryAddress(game)},
    };
    for (const auto& [key, value] : settings)
        rows.append({QStringLiteral("INSERT INTO 程序设置 VALUES (?,?)"), {key, value}});
    return rows;
}

} // namespace cq::store
