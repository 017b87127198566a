#pragma once
#include "core/Game.h"

#include <QString>
#include <QUrl>

// The product's own wording: the title shown in the bottom bar, the tray
// tooltip and the about box, the version, the licence, and the contact.
namespace cq::ui {

inline const QString ProductTitle = QStringLiteral("澄穹 双色球分析");
// The window's title, the bottom title and the tray's tooltip: the product
// and the game that is open ("澄穹 · 大乐透").
QString ProductTitleOf(const Game& game);
// What the options menu's switch calls the other game, and the key that switches.
QString SwitchGameText(const Game& open);
inline const QString SwitchGameKeyName = QStringLiteral("Ctrl+G");
inline const QString StudioCaption = QStringLiteral("岱川软件工作室出品");
// The name and the version the program was built as ("澄穹 1.0.0").
QString ProductNameAndVersion();
// "版本 1.0.0".
QString ProductVersion();
// The licence: short beside the version, in full as its tooltip.
inline const QString ProductLicence = QStringLiteral("GPLv3+");
inline const QString ProductLicenceText =
    QStringLiteral("自由软件：按 GNU 通用公共许可证第 3 版或（由你选择）任何更高版本发布，不提供任何担保。"
                   "许可证全文见 /usr/share/common-licenses/GPL-3。");

// Who answers for the program: an address and the link behind it. Empty
// while the program has none; where a contact would show (the about box,
// the page footer) the program's name and version stand in its place, never
// an address that reaches nobody.
struct Contact {
    QString address;
    QUrl link;
};
inline const Contact ProductContact{};

} // namespace cq::ui
