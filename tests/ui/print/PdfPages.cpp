/*
 * Helpers that read a PDF file back: one counts its page objects in the raw bytes, the other asks
 * the pdftotext tool for its text.
 */
#include "PdfPages.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace cq::test {

int PdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 maps each byte to one character, so the raw file is searched byte for byte.
    const QString body = QString::fromLatin1(file.readAll());
    // "/Type /Page" but not "/Type /Pages" (the page tree).
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Returns 0 for a readable file without page objects and -1 for an unreadable one.
    return static_cast<int>(body.count(page));
}

std::optional<QString> PdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Fails when pdftotext is missing, runs over 60 s, or exits nonzero; -layout keeps the page's
    // columns lined up.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace cq::test
