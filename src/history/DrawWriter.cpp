/*
 * Measures each incoming draw against the history before it and stores it with its seven
 * parameters. For every period the window is reloaded and the candidate is set in it before
 * ComputeParameters runs.
 */
#include "DrawWriter.h"

#include "core/CaiPiao.h"
#include "store/Schema.h"
#include "store/Sql.h"

#include <QVariant>

namespace cq::history {

DrawWriter::DrawWriter(const QSqlDatabase& db, const Game& game)
    : db_(db), game_(game), loader_(db, game), remove_(db), insert_(db)
{
    remove_.prepare(QStringLiteral("DELETE FROM 历史记录 WHERE 总期数=?"));
    // Seventeen placeholders: 总期数, label, seven numbers, seven parameters and 已完成.
    insert_.prepare(QStringLiteral("INSERT INTO 历史记录 (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                        .arg(store::HistoryColumns(game).join(QLatin1Char(','))));
}

void DrawWriter::write(std::int32_t period, std::int32_t label, const std::int16_t numbers[7])
{
    // Written once per writer, before its first draw, inside the caller's transaction, so the mark
    // commits or rolls back together with the draws.
    if (!marked_) {
        store::Exec(db_, QStringLiteral("INSERT OR REPLACE INTO 程序设置 (名称, 值) VALUES (?, 'Y')"),
                    {store::SettingDistributionStale});
        marked_ = true;
    }
    loader_.load(window_, period);
    window_.setCandidate(numbers, game_.shape);
    const DrawParameters p = ComputeParameters(window_, game_.shape);
    // Deleting first makes an already stored period be replaced instead of failing the insert.
    store::Exec(remove_, {period});
    store::Exec(insert_, {period, label, numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5],
                          numbers[6], p.maHe, p.maJu, p.jiShu, p.zhiLuo, p.xieXian, p.temperatureI, p.temperatureII,
                          QStringLiteral("Y")});
}

} // namespace cq::history
