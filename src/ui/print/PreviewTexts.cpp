/*
 * Builds the header and footer texts of printed pages, and fills a footer template's \p and \P
 * with the page number and the page count.
 */
#include "PreviewTexts.h"

namespace cq::ui::print {

QString PageHeaderText(const QString& title)
{
    return QStringLiteral("欢迎使用--") + title + QStringLiteral("     祝您中大奖！！");
}

QString PageFooterTemplate(const QString& contactAddress, const QString& nameAndVersion)
{
    // An empty contact address falls back to the program's name and version, without the "Email:"
    // label.
    const QString contact = contactAddress.isEmpty() ? nameAndVersion : QStringLiteral("Email: ") + contactAddress;
    return QStringLiteral("      作者: 柯 岩   ") + contact + QStringLiteral("   页  码: \\p");
}

QString PageFooterText(const QString& footerTemplate, int page, int pageCount)
{
    // One pass, so that a page number never gets read as a placeholder.
    QString text;
    text.reserve(footerTemplate.size() + 8);
    for (qsizetype i = 0; i < footerTemplate.size(); ++i) {
        const QChar c = footerTemplate[i];
        if (c == QLatin1Char('\\') && i + 1 < footerTemplate.size()) {
            const QChar next = footerTemplate[i + 1];
            if (next == QLatin1Char('p') || next == QLatin1Char('P')) {
                // For page 3 of 12, "\p/\P" becomes "3/12"; a backslash before any other
                // character, or at the very end, is copied as it is.
                text += QString::number(next == QLatin1Char('p') ? page : pageCount);
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace cq::ui::print
