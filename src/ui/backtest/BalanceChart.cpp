/*
 * Draws a running balance as a line across a white box, with the zero line and the extremes
 * marked. The renderer fixes its vertical range once, in the constructor. It then maps values into
 * a plot rectangle cut from whatever area it is given. plotOf sizes the left margin from the
 * widest amount label, so axisLabels, pointOf and paint agree on positions only when they get the
 * same area and font metrics. The BalanceChart widget holds one renderer, replaces it whole on
 * setBalance and paints it over its own rect.
 */
#include "BalanceChart.h"

#include "core/Prizes.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace cq::ui::backtest {

namespace {
// Margins around the plot, in the painter's units; the bottom one holds the period labels that
// paint writes under the plot.
constexpr qreal rightRoom = 12, topRoom = 10, bottomRoom = 22;

// Formats an amount with the digit grouping of the Chinese locale; negative amounts keep their
// minus sign.
QString grouped(std::int64_t v)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(static_cast<qlonglong>(v));
}
} // namespace

BalanceChartRenderer::BalanceChartRenderer(std::vector<std::int64_t> balance, int firstPeriod, int lastPeriod)
    : balance_(std::move(balance)), firstPeriod_(firstPeriod), lastPeriod_(lastPeriod)
{
    // The range always takes in zero, so the zero line lies on the plot: balances of 50 to 300
    // give lo 0 and hi 300, and an empty series gives 0 to 0.
    lo_ = std::min<std::int64_t>(0, balance_.empty() ? 0 : *std::min_element(balance_.begin(), balance_.end()));
    hi_ = std::max<std::int64_t>(0, balance_.empty() ? 0 : *std::max_element(balance_.begin(), balance_.end()));
    // A flat range (an empty series, or all zeros) would make hi_ - lo_ zero, and every y mapping
    // divides by it; widening the range to lo..lo+1 keeps that divisor at least 1.
    if (lo_ == hi_)
        hi_ = lo_ + 1;
}

// Both extremes are measured because a long negative low can be wider than the high and so decide
// the margin.
qreal BalanceChartRenderer::leftRoom(const QFontMetricsF& metrics) const
{
    // As wide as the widest amount on the left, and a gap.
    return std::max(metrics.horizontalAdvance(grouped(lo_)), metrics.horizontalAdvance(grouped(hi_))) + 12;
}

QRectF BalanceChartRenderer::plotOf(const QRectF& area, const QFontMetricsF& metrics) const
{
    // Only the left margin depends on the font; the other three are fixed.
    return area.adjusted(leftRoom(metrics), topRoom, -rightRoom, -bottomRoom);
}

std::vector<BalanceChartRenderer::AxisLabel> BalanceChartRenderer::axisLabels(const QRectF& area,
                                                                              const QFontMetricsF& metrics) const
{
    // The same plot rectangle as paint, so each label sits level with its grid line.
    const QRectF plot = plotOf(area, metrics);
    std::vector<AxisLabel> labels;
    // Zero comes first, so it is always kept. lo and hi follow and are dropped if they repeat a
    // value already kept or their box overlaps one. For example, lo 0 is dropped as a repeat, and
    // a hi that lands within a text height of zero is left to its line.
    for (const std::int64_t mark : {std::int64_t{0}, lo_, hi_}) {
        // A linear map with hi at the top edge and lo at the bottom: with top 10, height 100, lo
        // -50 and hi 150, zero falls at 10 + 100 × 150 / 200 = 85.
        const qreal y = plot.top() + plot.height() * static_cast<qreal>(hi_ - mark) / static_cast<qreal>(hi_ - lo_);
        // The box runs from the area's left edge to 6 units short of the plot, one text line tall
        // and centred on y; paint right-aligns the text in it.
        const QRectF box(area.left(), y - metrics.height() / 2, plot.left() - area.left() - 6, metrics.height());
        const bool clear = std::none_of(labels.begin(), labels.end(),
                                        [&](const AxisLabel& l) { return l.value == mark || l.box.intersects(box); });
        if (clear)
            labels.push_back({mark, grouped(mark), box});
    }
    return labels;
}

QPointF BalanceChartRenderer::pointOf(std::size_t i, const QRectF& plot) const
{
    const std::size_t n = balance_.size();
    // Points are spread evenly from the left edge to the right edge (with 5 points, i = 2 lands in
    // the middle); a single point goes to the centre, which also keeps n - 1 out of the divisor.
    const qreal x = n > 1 ? plot.left() + plot.width() * static_cast<qreal>(i) / static_cast<qreal>(n - 1)
                          : plot.center().x();
    // The same vertical mapping as axisLabels and paint's grid lines; i must be below
    // balance_.size().
    const qreal y = plot.top() + plot.height() * static_cast<qreal>(hi_ - balance_[i]) / static_cast<qreal>(hi_ - lo_);
    return {x, y};
}

void BalanceChartRenderer::paint(QPainter& painter, const QRectF& area) const
{
    // save and restore bracket every change to the caller's painter; the early return for an empty
    // series restores as well.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    // Metrics come from the painter's current font, so the margins fit the text that is actually
    // drawn.
    const QFontMetricsF metrics(painter.font());
    const QRectF plot = plotOf(area, metrics);
    painter.setPen(QColor(153, 153, 153));
    painter.drawRect(plot);
    const auto yOf = [&](std::int64_t v) {
        return plot.top() + plot.height() * static_cast<qreal>(hi_ - v) / static_cast<qreal>(hi_ - lo_);
    };
    // Grid lines at hi, zero and lo, with zero drawn darker; when lo or hi is 0, two of these
    // lines fall on the same y.
    for (const std::int64_t mark : {hi_, std::int64_t{0}, lo_}) {
        const qreal y = yOf(mark);
        painter.setPen(mark == 0 ? QColor(51, 51, 51) : QColor(221, 221, 221));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(QColor(51, 51, 51));
    for (const AxisLabel& label : axisLabels(area, metrics))
        painter.drawText(label.box, Qt::AlignRight | Qt::AlignVCenter, label.text);
    // With no balance there is no curve and there are no period labels, only the placeholder text
    // in the plot.
    if (balance_.empty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("回测后在这里显示累计盈亏"));
        painter.restore();
        return;
    }
    QPainterPath line;
    line.moveTo(pointOf(0, plot));
    for (std::size_t i = 1; i < balance_.size(); ++i)
        line.lineTo(pointOf(i, plot));
    painter.setPen(QPen(QColor(192, 57, 43), 1.5));
    painter.drawPath(line);
    // A single point makes a path with no segment, so a small dot shows it.
    if (balance_.size() == 1)
        painter.drawEllipse(pointOf(0, plot), 2.5, 2.5);
    painter.setPen(QColor(51, 51, 51));
    // The strip under the plot that bottomRoom leaves free.
    const QRectF labels(plot.left(), plot.bottom() + 2, plot.width(), bottomRoom - 2);
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("第 %1 期").arg(firstPeriod_));
    // With a single point, only the first period is written.
    if (balance_.size() > 1)
        painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 期").arg(lastPeriod_));
    painter.restore();
}

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(320, 160);
    // Starts the tooltip at the default ticket cost until a run sets another.
    setTicketYuan(TicketCostYuan);
}

void BalanceChart::setTicketYuan(std::int64_t yuan)
{
    // The price appears only in the tooltip; the chart itself does not use it.
    setToolTip(QStringLiteral("每期按当前过滤设置买下搜索的全部号码（每注 %1 元）后的累计盈亏").arg(yuan));
}

void BalanceChart::setBalance(std::vector<std::int64_t> balance, int firstPeriod, int lastPeriod)
{
    // The new renderer recomputes the range from the new series; update() only schedules the
    // repaint.
    renderer_ = BalanceChartRenderer(std::move(balance), firstPeriod, lastPeriod);
    update();
}

void BalanceChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    renderer_.paint(painter, rect());
}

} // namespace cq::ui::backtest
