#pragma once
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

    void row(const QStringList& fields);

private:
    std::vector<int> widths_;
    bool porcelain_;
    bool headed_ = false;
    std::vector<QString> headings_;
};

} // namespace cq::cli
