#pragma once
#include <QString>

#include <optional>

namespace cq::test {

// The number of pages of a PDF file: its page objects counted.
int PdfPageCount(const QString& path);

// The text of a PDF file's pages, one form feed after each page, when
// pdftotext is installed.
std::optional<QString> PdfText(const QString& path);

} // namespace cq::test
