#pragma once
#include "core/FilterEfficiency.h"
#include "core/Game.h"

#include <QRectF>
#include <QWidget>

#include <array>

class QPainter;

namespace cq::ui::backtest {

// Each test's ratio of kept draws to kept tickets with its 90% interval, one
// row per test and one for all tests together, on a log scale with the line
// at 1 (no better than chance). Paints to any painter (the window, a picture).
class EfficiencyChartRenderer {
public:
    explicit EfficiencyChartRenderer(const Game& game = SsqGame()) : game_(&game) {}
    // The rows named as the game names its tests (the back test 蓝球 or 后区).
    explicit EfficiencyChartRenderer(const EfficiencyFigures& figures, const Game& game = SsqGame());
    void paint(QPainter& painter, const QRectF& area) const;

    // The decades the scale spans, 10^lowDecade … 10^highDecade.
    int lowDecade() const { return lowDecade_; }
    int highDecade() const { return highDecade_; }
    bool empty() const { return !shown_; }

private:
    const Game* game_;
    EfficiencyFigures figures_{};
    bool shown_ = false;
    int lowDecade_ = -1;
    int highDecade_ = 1;
};

class EfficiencyChart : public QWidget {
    Q_OBJECT
public:
    explicit EfficiencyChart(const Game& game = SsqGame(), QWidget* parent = nullptr);
    void setFigures(const EfficiencyFigures& figures);
    void clear();
    const EfficiencyChartRenderer& renderer() const { return renderer_; }
    QSize sizeHint() const override { return {340, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Game& game_;
    EfficiencyChartRenderer renderer_;
};

} // namespace cq::ui::backtest
