#pragma once
#include <QHeaderView>

namespace cq::ui::grid {

// The grid's column captions, centred and drawn without the style's side
// margins: the narrow number columns (28 pixels) still show "01B" whole.
class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

    // The narrowest column that shows a caption whole.
    int captionWidth(const QString& caption) const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

} // namespace cq::ui::grid
