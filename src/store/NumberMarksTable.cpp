/*
 * Turns the 号码特性 zone and option texts into single characters and back; MarkCharacter and MarkText
 * are each other's inverse, with the blank standing for empty text.
 */
#include "NumberMarksTable.h"

#include "Sql.h"

#include <QVariant>

namespace cq::store {

char32_t MarkCharacter(const QString& text)
{
    const std::u32string chars = text.toStdU32String();
    return chars.empty() ? U' ' : chars.front();
}

QString MarkText(char32_t c)
{
    return c == U' ' ? QString() : QString::fromUcs4(&c, 1);
}

NumberMarks LoadNumberMarks(const QSqlDatabase& db)
{
    NumberMarks marks;
    QSqlQuery q = Exec(db, QStringLiteral("SELECT \"Index\", 所属区间, 选项 FROM 号码特性 ORDER BY \"Index\" ASC"));
    while (q.next()) {
        const int index = q.value(0).toInt();
        // Rows whose Index lies outside 1..NumberCount are skipped, not stored.
        if (index < 1 || index > NumberCount)
            continue;
        marks.number[index].zone = MarkCharacter(q.value(1).toString());
        marks.number[index].option = MarkCharacter(q.value(2).toString());
    }
    return marks;
}

} // namespace cq::store
