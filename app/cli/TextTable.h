#pragma once
#include "core/Game.h"

#include <QStringList>
#include <QTextStream>

#include <vector>

namespace cq::cli {

// Rows printed as they come. For scripts (--porcelain): the fields of a row
// separated by single spaces, nothing else. For people: a heading line first,
// every column right-aligned to its heading or its widest expected value.
class TextTable {
public:
    struct Column {
        QString heading;
        int width; // columns the widest value takes
    };
    TextTable(std::vector<Column> columns, bool porcelain);
    // Further columns after those given, before the first row.
    void addColumns(const std::vector<Column>& columns);

    void row(const QStringList& fields);

private:
    std::vector<int> widths_;
    bool porcelain_;
    bool headed_ = false;
    std::vector<QString> headings_;
};

// The headings of a ticket's numbers, two columns wide: 红1 … 红6 蓝 for
// 双色球, 前1 … 前5 后1 后2 for 大乐透.
std::vector<TextTable::Column> NumberHeadings(const Game& game);

} // namespace cq::cli
