#pragma once
#include "core/FilterSettings.h"

#include <QComboBox>

namespace cq::ui::chart {

// The zone list `ComboQuJian`: an editable list of the enabled zones. Its
// text reads " 区间分布" while no zone is chosen.
class ZoneList : public QComboBox {
    Q_OBJECT
public:
    explicit ZoneList(QWidget* parent = nullptr);

    // Empties the list, shows " 区间分布" and adds "  " + name for each
    // enabled zone, in zone order.
    void FillZoneList(const ZoneSettings& zones);
    // Shows " 区间分布" unless the text already says so.
    void showNoZone();
    bool showsNoZone() const;

    static const QString NoZoneText;
};

} // namespace cq::ui::chart
