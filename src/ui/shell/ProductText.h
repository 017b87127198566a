#pragma once
#include <QString>

// The product's own wording: the title shown in the bottom bar, the tray
// tooltip and the about box, the licence, and the contact behind the about
// box's link.
namespace cq::ui {

inline const QString ProductTitle = QStringLiteral("澄穹 双色球分析");
inline const QString StudioCaption = QStringLiteral("岱川软件工作室出品");
inline const QString ProductVersion = QStringLiteral("版本 1.0");
// The licence: short beside the version, in full as its tooltip.
inline const QString ProductLicence = QStringLiteral("GPLv3+");
inline const QString ProductLicenceText =
    QStringLiteral("自由软件：按 GNU 通用公共许可证第 3 版或（由你选择）任何更高版本发布，不提供任何担保。"
                   "许可证全文见 /usr/share/common-licenses/GPL-3。");
inline const QString ContactAddress = QStringLiteral("chengqiong@example.com");
inline const QString ContactLink = QStringLiteral("mailto:chengqiong@example.com");

} // namespace cq::ui
