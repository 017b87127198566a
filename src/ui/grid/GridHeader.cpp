/*
 * Paints header sections with the style's section background and the model's caption centred in
 * the button-text colour, clipped to the section.
 */
#include "GridHeader.h"

#include <QPainter>

namespace cq::ui::grid {

int GridHeader::captionWidth(const QString& caption) const
{
    // A caption's width is its text advance plus 4 pixels of margin.
    return fontMetrics().horizontalAdvance(caption) + 4;
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.textAlignment = Qt::AlignCenter;
    // Without a model, a section is drawn with an empty caption.
    const QString caption = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    painter->save();
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->setClipRect(rect);
    painter->drawText(rect, Qt::AlignCenter, caption);
    painter->restore();
}

} // namespace cq::ui::grid
