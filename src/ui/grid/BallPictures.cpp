/*
 * Draws each ball picture once per code and pixel size, then hands back the cached copy on every
 * later call.
 */
#include "BallPictures.h"

#include "GridStyle.h"

#include "ui/art/Art.h"

#include <cmath>

namespace cq::ui::grid {

const QPixmap& BallPictures::picture(int code, int diameter, qreal devicePixelRatio)
{
    const int pixels = qMax(1, static_cast<int>(std::lround(diameter * devicePixelRatio)));
    // The code fills the high 32 bits and the pixel size the low 32, so code 5 at 30 pixels is key
    // (5 << 32) | 30.
    const quint64 key = (static_cast<quint64>(code) << 32) | static_cast<quint32>(pixels);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        const bool red = code < BlueBallBase;
        QPixmap pixmap = art::BallPixmap(red, red ? code : code - BlueBallBase, pixels);
        pixmap.setDevicePixelRatio(devicePixelRatio);
        it = cache_.insert(key, pixmap);
    }
    return *it;
}

} // namespace cq::ui::grid
