#pragma once
#include "GridFixture.h"

#include <QTemporaryDir>

#include <ostream>

// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace cq::test {

// Log tickets of a period with 序号 1..count whose red hits vary, so that
// the log's order (best scores first) is not the order they went in.
void AddScoredTickets(const QSqlDatabase& db, int period, int count);

// The grid fixture's shown grid, plus a folder for the files a test prints.
class PrintFixture : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        ASSERT_TRUE(files.isValid());
    }

    void addScoredTickets(int period, int count) { AddScoredTickets(store->main(), period, count); }
    QString scratchFile(const QString& name) const { return files.filePath(name); }

    QTemporaryDir files;
};

} // namespace cq::test
