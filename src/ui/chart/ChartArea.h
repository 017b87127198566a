#pragma once
#include "ChartCanvas.h"
#include "TrendChartRenderer.h"

#include "core/Game.h"

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <vector>

class QLabel;

namespace cq::ui {
class Session;
}

namespace cq::ui::chart {

class ChartList;
class ClickLabel;
class ScrollStrip;
class ZoneList;

// The chart area `Picturedraw`: the viewport onto the canvas of a trend chart,
// the twenty value markers with their connectors, the captions, the
// reference line, the end pointer and the two scroll strips. It draws the
// parameter chart selected in the chart list or the zone chart chosen in the
// zone list, and writes the marks into the session's settings: the flags of
// the selected kind, or of the shown zone while no kind is selected.
class ChartArea : public QWidget {
    Q_OBJECT
public:
    ChartArea(Session& session, ChartList& chartList, ZoneList& zoneList, QWidget* parent = nullptr);

    // Draws the chart of the kind selected in the chart list (its selection
    // handler; also called after the period moved or defaults were restored).
    void ShowParameterChart();
    // Computes the zone's counts for the current period and sets its slot
    // values; with draw, shows its chart and makes it the current zone.
    void ShowZoneChart(bool draw, const QString& zoneText);
    // The zone list's selection handler: draws the chosen zone's chart.
    void chooseZone();
    // Redraws whatever is up for the current period: the selected kind's
    // chart, or else the chart of the zone the zone list names.
    void redrawCurrentChart();

    void DrawTrendChart(const std::vector<std::int32_t>& v, int n, int lo, int hi, int average, QColor colour,
                        bool clearFirst, bool showAfter);
    // Draws a further series of the same draws over the chart just drawn, on
    // its scale, and names every curve in the legend.
    void overlayCurve(const std::vector<std::int32_t>& v, const QString& name, QColor colour);
    void LayoutValueMarkers(int m, int zone);
    void PinChartOverlays();

    // Marks or unmarks a marker, as a click on it does; refuses to unmark the
    // last marked one.
    void toggleMarker(int i);
    int CountMarkedPoints() const;
    void toggleReferenceLine();

    // Scrolling: resting on strip 0 (left) or 1 (right) starts the timer,
    // which moves the canvas one step per tick; any other movement stops it.
    void startScroll(int strip);
    void scrollStep();
    void stopScrolling();
    bool scrolling() const { return timer_.isActive(); }
    // Moves the canvas so that its left edge stands at `left` twips (0: the
    // oldest draws at the left), kept within the chart.
    void scrollTo(int left);
    void scrollByWheel(int delta);
    int scrollDirection() const { return scrollDirection_; }

    // State, in twips where it is a length.
    const TrendChart& chart() const { return chart_; }
    int canvasLeft() const { return canvasLeft_; }
    int canvasWidth() const { return chart_.canvasWidth; }
    int currentZone() const { return currentZone_; }
    bool referenceLineVisible() const { return chart_.referenceVisible; }
    bool stripVisible(int strip) const;
    QColor markerColour(int i) const;
    QString markerToolTip(int i) const;
    QString captionText(int k) const; // 0 maximum, 1 average, 2 minimum
    // The legend naming the curves; shown only while there are several.
    QLabel* legend() const { return legend_; }
    ChartCanvas* canvas() const { return canvas_; }
    QWidget* marker(int i) const;
    QWidget* endPointer() const;
    QWidget* strip(int k) const;

    // The viewport as shown, painted by the chart renderer.
    QImage renderViewport(double pixelsPerTwip = 1.0 / TwipsPerPixel) const;

Q_SIGNALS:
    // A chart was drawn: the number-selection panel that shares its place
    // gives way.
    void chartDrawn();
    // The canvas was double-clicked: back to the number-selection panel and
    // the log view.
    void selectionPanelRequested();
    // A zone was chosen in the zone list: the distribution view belongs with it.
    void zoneChartShown();
    // A mark was set or cleared in the session's settings.
    void marksChanged();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool slotSelected(int slot, int zone) const;
    void writeFlag(int slot, bool selected);
    void markOn(int i);
    void setMarkerColour(int i, QColor colour);
    void placeCanvas();
    void placeMarkers();
    int period16() const;
    const Game& game() const;

    Session& session_;
    ChartList& chartList_;
    ZoneList& zoneList_;
    TrendChart chart_;
    int canvasLeft_ = 200;
    int currentZone_ = 1;
    int scrollDirection_ = 0;
    QTimer timer_;

    ChartCanvas* canvas_ = nullptr;
    std::array<ClickLabel*, MarkerCount> markers_{};
    std::array<QLabel*, 3> captions_{};
    QLabel* legend_ = nullptr;
    ClickLabel* endPointer_ = nullptr;
    std::array<ScrollStrip*, 2> strips_{};
};

} // namespace cq::ui::chart
