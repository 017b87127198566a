#include "ProductText.h"

namespace cq::ui {

QString ProductNameAndVersion()
{
    return QStringLiteral("澄穹 ") + QStringLiteral(CQ_VERSION);
}

QString ProductVersion()
{
    return QStringLiteral("版本 ") + QStringLiteral(CQ_VERSION);
}

} // namespace cq::ui
