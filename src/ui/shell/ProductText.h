#pragma once
#include <QString>

// The product's own wording: the title shown in the bottom bar, the tray
// tooltip and the about box, and the contact behind the about box's link.
namespace cq::ui {

inline const QString ProductTitle = QStringLiteral("澄穹 双色球分析");
inline const QString StudioCaption = QStringLiteral("岱川软件工作室出品");
inline const QString ProductVersion = QStringLiteral("版本 1.0");
inline const QString ContactAddress = QStringLiteral("chengqiong@example.com");
inline const QString ContactLink = QStringLiteral("mailto:chengqiong@example.com");

} // namespace cq::ui
