// The words around every printed page and the choice of pages to print.
#include "ui/print/PageChoice.h"
#include "ui/print/PreviewTexts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace cq::ui::print;

namespace {

TEST(PageWording, HeaderAndFooterWithThePageNumber)
{
    EXPECT_EQ(PageHeaderText(QStringLiteral("澄穹")), QStringLiteral("欢迎使用--澄穹     祝您中大奖！！"));
    const QString footer = PageFooterTemplate(QStringLiteral("a@b.cn"), QStringLiteral("澄穹 9.9.9"));
    // The template ends with the placeholder \p, filled in later by PageFooterText.
    EXPECT_EQ(footer, QStringLiteral("      作者: 柯 岩   Email: a@b.cn   页  码: \\p"));
    // No address: the program's name and version in its place.
    EXPECT_EQ(PageFooterTemplate({}, QStringLiteral("澄穹 9.9.9")),
              QStringLiteral("      作者: 柯 岩   澄穹 9.9.9   页  码: \\p"));

    // \p becomes the page number and \P the page count; a template without \P ignores the count.
    const struct {
        QString tmpl;
        int page, count;
        QString expected;
    } cases[] = {
        {footer, 1, 9, QStringLiteral("      作者: 柯 岩   Email: a@b.cn   页  码: 1")},
        {footer, 12, 78, QStringLiteral("      作者: 柯 岩   Email: a@b.cn   页  码: 12")},
        {QStringLiteral("Page \\p of \\P"), 3, 78, QStringLiteral("Page 3 of 78")},
        // A filled-in number is not read again as a placeholder; a lone backslash stays.
        {QStringLiteral("\\p\\\\q\\"), 7, 8, QStringLiteral("7\\\\q\\")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageFooterText(c.tmpl, c.page, c.count), c.expected) << c.tmpl.toStdString();
}

// Every text is parsed against a 10-page print. Commas, full-width commas, 、, semicolons and
// spaces all separate entries, and ～ joins a range as - does. Ranges given backwards are turned
// around, and the pages come out sorted with repeats removed. Any page outside 1 to 10, a
// malformed range, or no page at all gives nullopt.
TEST(PageChoice, TypedPagesAndRanges)
{
    using Pages = std::vector<int>;
    const struct {
        const char* text;
        std::optional<Pages> pages;
    } cases[] = {
        {"1,3,5-7", Pages{1, 3, 5, 6, 7}},
        {"7-5", Pages{5, 6, 7}},
        {"2，4 、6;8", Pages{2, 4, 6, 8}},
        {" 3 - 4 ", Pages{3, 4}},
        {"3～4 9", Pages{3, 4, 9}},
        {"2,2,1", Pages{1, 2}},
        {"10", Pages{10}},
        {"", std::nullopt},
        {" , ", std::nullopt},
        {"0", std::nullopt},
        {"11", std::nullopt},
        {"9-11", std::nullopt},
        {"a", std::nullopt},
        {"1-2-3", std::nullopt},
        {"-3", std::nullopt},
        {"2-", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParsePageChoice(QString::fromUtf8(c.text), 10), c.pages) << c.text;
}

TEST(PageChoice, DialogTextsAndItsOkButton)
{
    PageChoiceDialog dialog(5);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("输入打印页"));
    EXPECT_EQ(dialog.prompt()->text(), QStringLiteral("请输入你要打印的页:"));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("确认"));
    EXPECT_EQ(dialog.cancelButton()->text(), QStringLiteral("取消"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // The OK button follows the typed text: enabled only when it parses to pages within the
    // dialog's 5.
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "nothing typed yet";
    QTest::keyClicks(dialog.pageBox(), QStringLiteral("2-6"));
    EXPECT_FALSE(dialog.okButton()->isEnabled()) << "page 6 is past the end";
    // Backspace leaves 2-, and the next keys make it 2-3,5, so the accepted pages are 2, 3 and 5.
    QTest::keyClick(dialog.pageBox(), Qt::Key_Backspace);
    QTest::keyClicks(dialog.pageBox(), QStringLiteral("3,5"));
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.pages(), (std::vector<int>{2, 3, 5}));
}

} // namespace
