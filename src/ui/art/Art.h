#pragma once
#include <QPixmap>

namespace cq::ui::art {

// A ball bearing its number ("01" … "33" red, "01" … "16" blue), drawn at
// the given diameter in device-independent pixels.
QPixmap BallPixmap(bool red, int number, int diameter);

} // namespace cq::ui::art
