#pragma once
#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cq::ui::print {

// The pages a typed choice names, such as "1,3,5-8": single pages and
// ranges, separated by commas (also "，" and "、"), semicolons or blanks.
// Ascending, each page once; nothing when the text names no page or a page
// outside 1 … pageCount.
std::optional<std::vector<int>> ParsePageChoice(const QString& text, int pageCount);

// The dialog that asks which pages to print. Its OK button is enabled
// only while the text names pages of the document.
class PageChoiceDialog : public QDialog {
    Q_OBJECT
public:
    PageChoiceDialog(int pageCount, QWidget* parent = nullptr);

    QLineEdit* pageBox() const { return pageBox_; }
    QLabel* prompt() const { return prompt_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The pages typed, when they are valid.
    std::optional<std::vector<int>> pages() const;

    // Shows the dialog; the pages chosen, nothing when cancelled.
    static std::optional<std::vector<int>> Ask(QWidget* parent, int pageCount);

private:
    int pageCount_;
    QLabel* prompt_ = nullptr;
    QLineEdit* pageBox_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace cq::ui::print
