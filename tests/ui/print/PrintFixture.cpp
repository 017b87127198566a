/*
 * Seeds the log table with numbered, scored tickets of one period for the print tests.
 */
#include "PrintFixture.h"

namespace cq::test {

void AddScoredTickets(const QSqlDatabase& db, int period, int count)
{
    // Binds count then period; IDs follow the largest existing ID (0 when the table is empty), and
    // red hits (x*5)%7 give 5, 3, 1, 6 for x = 1..4.
    Sql(db, QStringLiteral(
        "INSERT INTO 日志表 (ID,序号,总期数,红球A,红球B,红球C,红球D,红球E,红球F,蓝球,红球中,蓝球中,缩水标记) "
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM n WHERE x<?) "
        "SELECT (SELECT IFNULL(MAX(ID),0) FROM 日志表)+x, x, ?, 1,2,3,4,5,6,7, (x*5)%7, x%2, 0 FROM n"),
        {count, period});
}

} // namespace cq::test
