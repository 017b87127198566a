#pragma once
#include <QString>

// The wording of the print preview: its menus, tool tips and page-choice
// dialog, and the page header and footer of every printed page.
namespace cq::ui::print {

namespace PreviewText {
// Menus.
inline const QString FileMenu = QStringLiteral("文件");
inline const QString PrintAllMenu = QStringLiteral("打印全部");
inline const QString ExitMenu = QStringLiteral("退出");
inline const QString ViewMenu = QStringLiteral("预览");
inline const QString ZoomInMenu = QStringLiteral("放    大");
inline const QString ZoomOutMenu = QStringLiteral("缩    小");
inline const QString WholePageMenu = QStringLiteral("全局预览");
inline const QString FirstPageMenu = QStringLiteral("第一页");
inline const QString PreviousPageMenu = QStringLiteral("前一页");
inline const QString NextPageMenu = QStringLiteral("下一页");
inline const QString LastPageMenu = QStringLiteral("最后一页");
inline const QString PrintChosenMenu = QStringLiteral("选页打印");
inline const QString PrintCurrentMenu = QStringLiteral("打印当前页");
inline const QString OpenMenu = QStringLiteral("打开");
inline const QString SaveAsMenu = QStringLiteral("另存为");
inline const QString PageSetupMenu = QStringLiteral("页面设置");

// The page-choice dialog.
inline const QString ChoiceCaption = QStringLiteral("输入打印页");
inline const QString ChoicePrompt = QStringLiteral("请输入你要打印的页:");
inline const QString ChoiceOk = QStringLiteral("确认");
inline const QString ChoiceCancel = QStringLiteral("取消");

// Tool tips of the tool bar.
inline const QString PrintTip = QStringLiteral("打印");
inline const QString ZoomInTip = QStringLiteral("放大");
inline const QString ZoomOutTip = QStringLiteral("缩小");
inline const QString WholePageTip = QStringLiteral("全局预览");
inline const QString ZoomSettingTip = QStringLiteral("缩放设置");
inline const QString FirstPageTip = QStringLiteral("第一页");
inline const QString PreviousPageTip = QStringLiteral("前一页");
inline const QString NextPageTip = QStringLiteral("下一页");
inline const QString LastPageTip = QStringLiteral("最后一页");
inline const QString CurrentPageTip = QStringLiteral("当前页");
inline const QString StopTip = QStringLiteral("停止");
inline const QString OpenTip = QStringLiteral("打开");
inline const QString SaveAsTip = QStringLiteral("另存为..");
inline const QString PageSetupTip = QStringLiteral("页面设置");

inline const QString WindowTitle = QStringLiteral("打印预览");
} // namespace PreviewText

// The header of every page around the title of what is printed.
QString PageHeaderText(const QString& title);
// The footer of every page; "\p" in it stands for the page number, "\P"
// for the page count. Without a contact address it names the program and
// its version instead.
QString PageFooterTemplate(const QString& contactAddress, const QString& nameAndVersion);
// A footer template with its page number and page count filled in.
QString PageFooterText(const QString& footerTemplate, int page, int pageCount);

} // namespace cq::ui::print
