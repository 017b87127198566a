/*
 * Turns a typed page choice into a sorted list of page numbers, and holds the dialog that asks for
 * one. ParsePageChoice joins spaced dashes, splits the text on separators, expands each item into
 * a range and gathers the pages in a set. PageChoiceDialog parses again on every edit to decide
 * whether OK is enabled. Ask runs the dialog modally and parses the final text once more after it
 * is accepted.
 */
#include "PageChoice.h"

#include "PreviewTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace cq::ui::print {

namespace {
std::optional<int> pageNumber(const QString& text)
{
    bool ok = false;
    // An empty end, as "5-" or "-3" leave after the dash split, fails toInt and so rejects the
    // whole choice.
    const int page = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(page) : std::nullopt;
}
} // namespace

std::optional<std::vector<int>> ParsePageChoice(const QString& text, int pageCount)
{
    // Runs of ASCII or full-width commas, ideographic commas, semicolons and whitespace count as
    // one separator, and SkipEmptyParts drops leading or trailing ones.
    static const QRegularExpression separators(QStringLiteral("[,，、;；\\s]+"));
    // Blanks around a dash belong to the range, not between two pages.
    static const QRegularExpression spacedDash(QStringLiteral("\\s*[-－~～]\\s*"));
    QString normalised = text;
    // This must happen before the split on blanks, so that "3 - 5" stays one item "3-5"; the
    // full-width dash and both tildes also become "-", so "3~5" means pages 3 to 5.
    normalised.replace(spacedDash, QStringLiteral("-"));
    std::set<int> pages;
    for (const QString& item : normalised.split(separators, Qt::SkipEmptyParts)) {
        const QStringList ends = item.split(QLatin1Char('-'));
        // An item such as "1-2-3" has three ends and rejects the whole text rather than being read
        // as one range.
        if (ends.size() > 2)
            return std::nullopt;
        const std::optional<int> first = pageNumber(ends.front());
        // For a single page the front and back are the same string, so "4" gives the range 4..4.
        const std::optional<int> last = pageNumber(ends.back());
        if (!first || !last)
            return std::nullopt;
        // Reversed ranges are allowed: "8-5" gives low 5 and high 8.
        const int low = std::min(*first, *last), high = std::max(*first, *last);
        // One page outside the document rejects everything: with pageCount 10, "3,12" gives
        // nothing, not page 3 alone.
        if (low < 1 || high > pageCount)
            return std::nullopt;
        for (int p = low; p <= high; ++p)
            pages.insert(p);
    }
    if (pages.empty())
        return std::nullopt;
    // The set has already sorted the pages and dropped duplicates, so "5,3-5" returns 3, 4, 5.
    return std::vector<int>(pages.begin(), pages.end());
}

PageChoiceDialog::PageChoiceDialog(int pageCount, QWidget* parent) : QDialog(parent), pageCount_(pageCount)
{
    setWindowTitle(PreviewText::ChoiceCaption);
    prompt_ = new QLabel(PreviewText::ChoicePrompt, this);
    pageBox_ = new QLineEdit(this);
    pageBox_->setPlaceholderText(QStringLiteral("1-%1").arg(pageCount));
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(PreviewText::ChoiceOk, QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(PreviewText::ChoiceCancel, QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    ok_->setEnabled(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // OK starts disabled because the empty box names no page, and each edit decides it afresh.
    connect(pageBox_, &QLineEdit::textChanged, this, [this] { ok_->setEnabled(pages().has_value()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(pageBox_);
    layout->addWidget(buttons);
    setMinimumWidth(280);
}

std::optional<std::vector<int>> PageChoiceDialog::pages() const
{
    return ParsePageChoice(pageBox_->text(), pageCount_);
}

std::optional<std::vector<int>> PageChoiceDialog::Ask(QWidget* parent, int pageCount)
{
    PageChoiceDialog dialog(pageCount, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The text is parsed again here rather than kept from the last edit.
    return dialog.pages();
}

} // namespace cq::ui::print
