/*
 * Lists the enabled zones in an editable combo box, with a placeholder as edit text while none is
 * chosen; filling and resetting block its signals.
 */
#include "ZoneList.h"

namespace cq::ui::chart {

const QString ZoneList::NoZoneText = QStringLiteral(" 区间分布");

ZoneList::ZoneList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("ComboQuJian"));
    setToolTip(QStringLiteral("区间分布"));
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // typing never adds zones
    setEditText(NoZoneText);
}

void ZoneList::FillZoneList(const ZoneSettings& zones)
{
    const QSignalBlocker quiet(this);
    clear();
    // Zones run from 1 to ZoneCount; index 0 is skipped.
    for (int z = 1; z <= ZoneCount; ++z) {
        if (zones.zone[z].enabled)
            addItem(QStringLiteral("  ") + QString::fromStdString(zones.zone[z].name));
    }
    setCurrentIndex(-1);
    setEditText(NoZoneText);
}

void ZoneList::showNoZone()
{
    if (showsNoZone())
        return;
    const QSignalBlocker quiet(this);
    setCurrentIndex(-1);
    setEditText(NoZoneText);
}

bool ZoneList::showsNoZone() const
{
    // Trimmed on both sides: the placeholder has one leading space, the items two.
    return currentText().trimmed() == NoZoneText.trimmed();
}

} // namespace cq::ui::chart
