/*
 * Draws one row per test plus one row for all tests, each with a ratio as a dot and its low–high
 * interval as a line, on a base-10 log axis. The renderer's constructor scans the figures once. It
 * decides whether any row has a value and which whole decades the axis spans. paint then lays out
 * the title column, the decade grid and the rows from the painter's font. EfficiencyChart keeps a
 * renderer built against its game and replaces it on setFigures or clear before scheduling a
 * repaint.
 */
#include "EfficiencyChart.h"

#include "log/EfficiencyText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cq::ui::backtest {

namespace {
// The bottom margin is not fixed here; paint derives it from the font height.
constexpr qreal rightRoom = 14, topRoom = 6;
// One row per test plus the row for all tests together; paint reads figures_ by row index for each
// of these rows.
constexpr int rows = BacktestTestCount + 1;

// Better is green, NearlyEverything is light grey, and NoEvidence and NotTested fall through to
// the darker grey returned after the switch.
QColor verdictColour(EfficiencyVerdict v)
{
    switch (v) {
    case EfficiencyVerdict::Better: return {39, 174, 96};
    case EfficiencyVerdict::NearlyEverything: return {170, 170, 170};
    case EfficiencyVerdict::NoEvidence:
    case EfficiencyVerdict::NotTested: break;
    }
    return {110, 110, 110};
}

// 10^d as people write it: 0.01, 0.1, 1, 10, 100, 1000, then 1万, 10万 …
QString decadeText(int d)
{
    // Below 1 the text has as many decimals as -d: d = -2 gives "0.01".
    if (d < 0)
        return QString::number(std::pow(10.0, d), 'f', -d);
    if (d <= 3)
        return QString::number(static_cast<qlonglong>(std::llround(std::pow(10.0, d))));
    // From 10^4 the text counts 万 (10^4): d = 5 gives "10万"; from 10^8 it counts 亿 (10^8), so d =
    // 9 gives "10亿".
    if (d < 8)
        return QString::number(static_cast<qlonglong>(std::llround(std::pow(10.0, d - 4)))) + QStringLiteral("万");
    return QString::number(static_cast<qlonglong>(std::llround(std::pow(10.0, d - 8)))) + QStringLiteral("亿");
}
} // namespace

EfficiencyChartRenderer::EfficiencyChartRenderer(const EfficiencyFigures& figures, const Game& game)
    : game_(&game), figures_(figures)
{
    // Starting both at 1 keeps the line at 1 inside the range whatever the figures are.
    double lo = 1, hi = 1;
    for (const FilterEfficiency& e : figures_) {
        // A NaN ratio marks a row with no result: it neither widens the range nor counts as shown.
        if (std::isnan(e.ratio))
            continue;
        shown_ = true;
        // Only positive finite values count, since a low of 0 or an infinite high has no usable
        // logarithm.
        for (const double v : {e.low, e.ratio, e.high})
            if (v > 0 && std::isfinite(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
    }
    // The 1e-9 keeps exact powers of ten on their own decade despite rounding in log10. lo = 0.03
    // gives log10 -1.52 and floor -2. The axis always reaches down to at least 10^-1.
    lowDecade_ = std::min(-1, static_cast<int>(std::floor(std::log10(lo) + 1e-9)));
    // hi = 250 gives log10 2.4 and ceiling 3, so the axis ends at 1000; it always reaches at least
    // 10^1, so the line at 1 is never at an edge.
    highDecade_ = std::max(1, static_cast<int>(std::ceil(std::log10(hi) - 1e-9)));
}

void EfficiencyChartRenderer::paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::white);
    const QFontMetricsF metrics(painter.font());
    qreal titleWidth = 0;
    // The title column is as wide as the widest title of any row.
    for (int t = 0; t < rows; ++t)
        titleWidth = std::max(titleWidth, metrics.horizontalAdvance(log::EfficiencyTitle(t, *game_)));
    const qreal bottomRoom = metrics.height() + 6;
    const QRectF plot = area.adjusted(titleWidth + 14, topRoom, -rightRoom, -bottomRoom);
    const qreal rowHeight = plot.height() / rows;
    // Values below the lowest decade, including a low of 0, are pinned to the left edge. With
    // decades -1 to 2, the value 1 lands a third of the way across.
    const auto xOf = [&](double v) {
        const double d = std::log10(std::max(v, std::pow(10.0, lowDecade_)));
        return plot.left() + plot.width() * (d - lowDecade_) / (highDecade_ - lowDecade_);
    };

    // The decades, labelled as far apart as their labels allow, and the line at 1.
    painter.setPen(QColor(153, 153, 153));
    painter.drawRect(plot);
    const qreal widest =
        std::max(metrics.horizontalAdvance(decadeText(lowDecade_)), metrics.horizontalAdvance(decadeText(highDecade_)));
    const qreal decadeWidth = plot.width() / (highDecade_ - lowDecade_);
    // Decades between labels, so that a label plus an 8-unit gap fits: widest 30 and decadeWidth
    // 20 give ceil(38 / 20) = 2, so every other decade is labelled.
    const int labelEvery = std::max(1, static_cast<int>(std::ceil((widest + 8) / decadeWidth)));
    for (int d = lowDecade_; d <= highDecade_; ++d) {
        const qreal x = xOf(std::pow(10.0, d));
        painter.setPen(d == 0 ? QPen(QColor(51, 51, 51), 1.5) : QPen(QColor(221, 221, 221)));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        // A negative d that is a multiple of labelEvery still gives remainder 0; the decade at 1
        // is labelled whatever the spacing.
        if (d % labelEvery == 0 || d == 0) {
            painter.setPen(QColor(51, 51, 51));
            // The box is 2 × widest wide and centred on the grid line, so any decade label fits in
            // it.
            const QRectF label(x - widest, plot.bottom() + 2, 2 * widest, bottomRoom - 2);
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop, decadeText(d));
        }
    }

    for (int t = 0; t < rows; ++t) {
        const FilterEfficiency& e = figures_[static_cast<std::size_t>(t)];
        // The row's vertical centre.
        const qreal y = plot.top() + rowHeight * (t + 0.5);
        painter.setPen(QColor(51, 51, 51));
        QFont font = painter.font();
        // The font stays on the painter, so each row sets bold again; only the all-tests row is
        // bold.
        font.setBold(t == EfficiencyOfAll);
        painter.setFont(font);
        painter.drawText(QRectF(area.left(), y - rowHeight / 2, titleWidth + 6, rowHeight),
                         Qt::AlignRight | Qt::AlignVCenter, log::EfficiencyTitle(t, *game_));
        // An untested row still shows its title, but no interval.
        if (std::isnan(e.ratio))
            continue;
        const QColor colour = verdictColour(e.verdict);
        const qreal x0 = xOf(e.low), x1 = xOf(e.high), x = xOf(e.ratio);
        painter.setPen(QPen(colour, 2));
        painter.drawLine(QPointF(x0, y), QPointF(x1, y));
        // The cap is at most 4 units, or a third of a short row, and also serves as the dot's
        // radius.
        const qreal cap = std::min<qreal>(4, rowHeight / 3);
        if (e.low > 0) // an interval reaching 0 runs off the left edge
            painter.drawLine(QPointF(x0, y - cap), QPointF(x0, y + cap));
        painter.drawLine(QPointF(x1, y - cap), QPointF(x1, y + cap));
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(x, y), cap, cap);
        painter.setBrush(Qt::NoBrush);
    }
    // The placeholder appears only when no row had a ratio.
    if (!shown_) {
        painter.setPen(QColor(51, 51, 51));
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("回测后在这里画出各项的比值与 90% 区间"));
    }
    painter.restore();
}

EfficiencyChart::EfficiencyChart(const Game& game, QWidget* parent) : QWidget(parent), game_(game), renderer_(game)
{
    setMinimumSize(300, 220);
    setToolTip(
        QStringLiteral("比值 = 保留期数比例 ÷ 平均保留注数比例（对数刻度）：竖线 1 即与随机删去同样多的注数相同；"
                       "线段是 90% 区间（下端高于 1 即单侧 p < 0.05）。绿色：校正后仍不太可能只是运气；"
                       "灰色：看不出更好；浅灰：保留几乎全部注数，无法显示更好"));
}

void EfficiencyChart::setFigures(const EfficiencyFigures& figures)
{
    // Each figures set gets a fresh renderer, so the decade range is recomputed rather than
    // widened from the last run.
    renderer_ = EfficiencyChartRenderer(figures, game_);
    update();
}

void EfficiencyChart::clear()
{
    // An empty renderer draws the titles, the default -1 to 1 decades and the placeholder.
    renderer_ = EfficiencyChartRenderer(game_);
    update();
}

void EfficiencyChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    renderer_.paint(painter, rect());
}

} // namespace cq::ui::backtest
