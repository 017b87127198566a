#pragma once
#include <QColor>

// The text colours of the number boxes; each one tells the box's state.
namespace cq::ui::select {

inline const QColor PlainRed(255, 0, 0);
inline const QColor PlainBlue(128, 128, 255);
inline const QColor BankerYellow(255, 255, 0);
inline const QColor UnlikelyRed(128, 64, 64);
inline const QColor UnlikelyBlue(0, 64, 64);

} // namespace cq::ui::select
