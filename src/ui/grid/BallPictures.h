#pragma once
#include <QHash>
#include <QPixmap>

namespace cq::ui::grid {

// The ball pictures the grid paints, drawn once per number and size and then
// reused: painting a screenful of balls must not draw any of them anew.
class BallPictures {
public:
    // code: the red or front number, or BlueBallBase + the blue or back number.
    const QPixmap& picture(int code, int diameter, qreal devicePixelRatio);

private:
    QHash<quint64, QPixmap> cache_;
};

} // namespace cq::ui::grid
