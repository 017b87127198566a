#include "SchemaUpgrade.h"

#include "Schema.h"
#include "ShippedHistory.h"
#include "Sql.h"

#include "core/DrawText.h"
#include "core/FilterSettings.h"

#include <QVariant>

#include <unordered_map>

namespace cq::store {

namespace {
// Addresses the first stores carried for mirrors that never existed: they are
// not the user's own and do not join the list of sources.
bool isPlaceholderMirror(const QString& address)
{
    return address.contains(QLatin1String("chengqiong.cn/SSQhistory.txt"));
}

void upgradeTo1(const QSqlDatabase& db, const Game& game)
{
    Exec(db, QStringLiteral("CREATE TABLE 开奖信息 (期数 INTEGER PRIMARY KEY, 开奖日期 TEXT, 销售额 INTEGER, 奖池 INTEGER)"));
    // 每注奖金 is NULL while a source has not published the amount.
    Exec(db, QStringLiteral("CREATE TABLE 奖级 (期数 INTEGER NOT NULL, 奖级 INTEGER NOT NULL, 中奖注数 INTEGER, "
                            "每注奖金 INTEGER, PRIMARY KEY (期数, 奖级))"));
    Exec(db, QStringLiteral("CREATE TABLE 数据源 (序号 INTEGER PRIMARY KEY, 地址 TEXT NOT NULL, 上次结果 TEXT, "
                            "上次时间 TEXT)"));

    QStringList sources = ShippedSources(game);
    for (const QString& key : {SettingMirror1, SettingMirror2}) {
        const QString mirror = Scalar(db, QStringLiteral("SELECT 值 FROM 程序设置 WHERE 名称=?"), {key}).toString();
        if (!mirror.trimmed().isEmpty() && !isPlaceholderMirror(mirror) && !sources.contains(mirror))
            sources << mirror;
    }
    QSqlQuery insertSource(db);
    insertSource.prepare(QStringLiteral("INSERT INTO 数据源 (序号, 地址) VALUES (?, ?)"));
    for (int i = 0; i < sources.size(); ++i)
        Exec(insertSource, {i + 1, sources[i]});

    // The dates of the draws the program ships, wherever the stored draw is
    // the same draw (same label, same numbers in any order).
    QSqlQuery stored = Exec(db, QStringLiteral("SELECT 期数,%1 FROM 历史记录 WHERE 已完成='Y'")
                                    .arg(NumberColumns(game).join(QLatin1Char(','))));
    const std::vector<ShippedDate> dates = ShippedDrawDates(game);
    std::unordered_map<std::int32_t, const ShippedDate*> byLabel;
    for (const ShippedDate& d : dates)
        byLabel[d.label] = &d;
    QSqlQuery insertDate(db);
    insertDate.prepare(QStringLiteral("INSERT OR IGNORE INTO 开奖信息 (期数, 开奖日期) VALUES (?, ?)"));
    while (stored.next()) {
        const auto found = byLabel.find(stored.value(0).toInt());
        if (found == byLabel.end())
            continue;
        std::int16_t numbers[7] = {};
        for (int c = 0; c < game.shape.columns(); ++c)
            numbers[c] = static_cast<std::int16_t>(stored.value(c + 1).toInt());
        if (SameDraw(game.shape, numbers, found->second->numbers))
            Exec(insertDate, {found->first, found->second->date});
    }
}
// The first stores selected all twenty slots of every kind, also those a
// kind does not have: their empty band (0, 0) let the value 0 pass every
// filter. The user can never see or mark those slots, so clearing them
// takes nothing of his.
void upgradeTo2(const QSqlDatabase& db, const Game& game)
{
    for (int kind = 1; kind <= ParamKindCount; ++kind) {
        for (int slot = KindSlotCount(kind, game) + 1; slot <= SlotCount; ++slot)
            Exec(db, QStringLiteral("UPDATE 参数表 SET \"%1\"='0' WHERE \"Index\"=?").arg(slot - 1, 2, 10, QLatin1Char('0')),
                 {kind - 1});
    }
}
// When the settings were last changed is not known for a store that kept no
// record of it: they may have been chosen by looking at any draw it holds.
void upgradeTo3(const QSqlDatabase& db)
{
    const QVariant last = Scalar(db, QStringLiteral("SELECT COALESCE(MAX(总期数), 0) FROM 历史记录 WHERE 已完成='Y'"));
    Exec(db, QStringLiteral("INSERT OR IGNORE INTO 程序设置 VALUES (?, ?)"),
         {SettingSettingsChangedAfter, QString::number(last.toInt())});
}
// Added columns start empty: no prize table stored so far says what 追加
// won, and no row checked so far was known to be bought with it.
void upgradeTo4(const QSqlDatabase& db)
{
    Exec(db, QStringLiteral("ALTER TABLE 奖级 ADD COLUMN %1 INTEGER").arg(ZhuijiaWinnersColumn));
    Exec(db, QStringLiteral("ALTER TABLE 奖级 ADD COLUMN %1 INTEGER").arg(ZhuijiaYuanColumn));
    Exec(db, QStringLiteral("ALTER TABLE 日志表 ADD COLUMN %1 INTEGER").arg(LogZhuijiaColumn));
}
} // namespace

int CurrentSchemaVersion(const Game& game)
{
    return HasZhuijia(game) ? 4 : 3;
}

QStringList ShippedSources(const Game& game)
{
    if (game.id == GameId::Dlt)
        return {
            QStringLiteral("https://data.17500.cn/dlt_asc.txt"),
            QStringLiteral("https://raw.githubusercontent.com/Neko569/get_lottery_data/main/data/dlt_history.csv"),
        };
    return {
        QStringLiteral("https://www.cwl.gov.cn/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=ssq&issueCount="
                       "&issueStart=&issueEnd=&dayStart=&dayEnd=&pageNo=1&pageSize=30&week=&systemType=PC"),
        QStringLiteral("https://kaijiang.500.com/static/info/kaijiang/xml/ssq/list.xml"),
        QStringLiteral("https://data.17500.cn/ssq_asc.txt"),
        QStringLiteral("https://raw.githubusercontent.com/Neko569/get_lottery_data/main/data/ssq_history.csv"),
    };
}

int SchemaVersion(const QSqlDatabase& db)
{
    return Scalar(db, QStringLiteral("PRAGMA user_version")).toInt();
}

void UpgradeSchema(const QSqlDatabase& db, const Game& game)
{
    const int version = SchemaVersion(db);
    if (version < 1)
        upgradeTo1(db, game);
    if (version < 2)
        upgradeTo2(db, game);
    if (version < 3)
        upgradeTo3(db);
    if (version < 4 && HasZhuijia(game))
        upgradeTo4(db);
    const int current = CurrentSchemaVersion(game);
    if (version < current)
        Exec(db, QStringLiteral("PRAGMA user_version=%1").arg(current));
}

} // namespace cq::store
