#pragma once
#include "FilterSettings.h"

#include <cstdint>
#include <span>
#include <string>

namespace cq {

// The five switches of the export dialog, in the order of its check boxes.
struct ExportOptions {
    bool serial = false;    // 序号: left-aligned in a field of 8 characters
    bool period = false;    // 期号: the period and one blank
    bool numbers = true;    // 号码: the fronts and the backs, two digits each
    bool separator = false; // 分隔行: an empty line after every fifth ticket
    bool plus = true;       // "+"号: the first back joined to the last front by "+"
};

// One log row as exported.
struct ExportRow {
    std::int32_t serial = 0; // 序号
    std::int32_t period = 0; // 总期数
    Combination numbers{};
};

// The text of one ticket line, without its line end.
std::string ExportLine(const ExportOptions& options, const ExportRow& row, const GameShape& shape = SsqShape);

// The whole export file: every line followed by CR LF, an empty line after
// every fifth with the separator on, and one more CR LF at the end. The rows
// come in ascending 序号. The text is plain ASCII.
std::string ExportText(const ExportOptions& options, std::span<const ExportRow> rows,
                       const GameShape& shape = SsqShape);

} // namespace cq
