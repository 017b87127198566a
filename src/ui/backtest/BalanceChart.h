#pragma once
#include <QRectF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class QFontMetricsF;
class QPainter;

namespace cq::ui::backtest {

// The running balance over the replayed draws: one point per draw, the zero
// line and the extremes labelled. Paints to any painter (the window, a picture).
class BalanceChartRenderer {
public:
    BalanceChartRenderer(std::vector<std::int64_t> balance, int firstPeriod, int lastPeriod);
    void paint(QPainter& painter, const QRectF& area) const;
    // Where the balance after draw i falls in the plot of the area.
    QPointF pointOf(std::size_t i, const QRectF& plot) const;
    QRectF plotOf(const QRectF& area, const QFontMetricsF& metrics) const;

    struct AxisLabel {
        std::int64_t value;
        QString text;
        QRectF box;
    };
    // The amounts labelled on the left: zero always, the extremes where
    // their labels keep clear of the others (a small high beside zero is
    // left to its line).
    std::vector<AxisLabel> axisLabels(const QRectF& area, const QFontMetricsF& metrics) const;

private:
    qreal leftRoom(const QFontMetricsF& metrics) const;

    std::vector<std::int64_t> balance_;
    int firstPeriod_;
    int lastPeriod_;
    std::int64_t lo_ = 0;
    std::int64_t hi_ = 1;
};

class BalanceChart : public QWidget {
    Q_OBJECT
public:
    explicit BalanceChart(QWidget* parent = nullptr);
    void setBalance(std::vector<std::int64_t> balance, int firstPeriod, int lastPeriod);
    // What one ticket cost in the run the balance is of (the tooltip says it).
    void setTicketYuan(std::int64_t yuan);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BalanceChartRenderer renderer_{{}, 0, 0};
};

} // namespace cq::ui::backtest
