/*
 * Shows a scrollable trend chart in a fixed-size black viewport. A ChartCanvas child paints the
 * chart held in chart_, and captions, a legend, an end-point label, two hover strips and a column
 * of clickable markers sit on top of it. A chart comes either from the chart list (a parameter
 * kind, loaded with LoadChartCurves) or from the zone list (zone counts computed from drawn
 * numbers). Both paths go through DrawTrendChart, which fills chart_ and places the canvas, and
 * then LayoutValueMarkers, which lights the markers whose slots the session settings select.
 * Positions are kept in the units that Pixels converts. Scrolling changes canvasLeft_, then calls
 * placeCanvas and PinChartOverlays. Marker clicks write back to the settings and emit
 * marksChanged.
 */
#include "ChartArea.h"

#include "ChartKinds.h"
#include "ChartList.h"
#include "ChartParts.h"
#include "ZoneList.h"

#include "analysis/ChartSeries.h"
#include "analysis/Series.h"
#include "analysis/ZoneSlots.h"
#include "store/Sql.h"
#include "store/Store.h"
#include "ui/Session.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace cq::ui::chart {

namespace {
// The colour of the main curve.
const QColor CurveColour(255, 0, 0);

// The background carries the marked or unmarked colour; the selector keeps that colour off the
// tooltip window.
QString MarkerStyle(const QColor& colour)
{
    // ":!window": the marker, not the tooltip it shows.
    return QStringLiteral("QLabel:!window { background-color: %1; border: 1px solid rgb(160,160,160); }")
        .arg(colour.name());
}
} // namespace

ChartArea::ChartArea(Session& session, ChartList& chartList, ZoneList& zoneList, QWidget* parent)
    : QWidget(parent), session_(session), chartList_(chartList), zoneList_(zoneList)
{
    // The style sheet below selects the widget by this name.
    setObjectName(QStringLiteral("Picturedraw"));
    setFixedSize(Pixels(ViewportWidth), Pixels(ViewportHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Mouse tracking lets mouseMoveEvent arrive without a pressed button, so any movement over the
    // area stops an automatic scroll.
    setMouseTracking(true);
    // The chart keeps its black ground and see-through labels whatever style
    // the window around it sets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#Picturedraw, #PictureShow { background-color: black; border: none; }"
                                 "QLabel:!window { background: transparent; border: none; }"));

    // Every overlay made below is a child of the canvas and moves with it; PinChartOverlays
    // offsets the ones that must stay put in the viewport.
    canvas_ = new ChartCanvas(chart_, this);
    canvas_->setAttribute(Qt::WA_StyledBackground);

    QFont captionFont = font();
    captionFont.setPixelSize(10); // 7.5 pt at 96 dpi
    // The three captions (maximum, average, minimum) share one small font.
    for (QLabel*& caption : captions_) {
        caption = new QLabel(canvas_);
        caption->setFont(captionFont);
        // On a patch of the chart's black, as the drawn picture has it: the
        // curve passes behind a caption, never through its letters.
        caption->setStyleSheet(QStringLiteral(
            "QLabel:!window { color: rgb(192,192,192); background: black; padding: 0 2px; font-size: 10px; }"));
        // Captions, legend and strips-free labels let mouse events through to the canvas beneath.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    captions_[0]->setObjectName(QStringLiteral("Labelmax"));
    captions_[1]->setObjectName(QStringLiteral("LabelAvg"));
    captions_[2]->setObjectName(QStringLiteral("Labelmin"));
    legend_ = new QLabel(canvas_);
    legend_->setObjectName(QStringLiteral("LabelLegend"));
    legend_->setFont(captionFont);
    legend_->setTextFormat(Qt::RichText);
    legend_->setStyleSheet(QStringLiteral("QLabel:!window { background: black; padding: 0 2px; font-size: 10px; }"));
    legend_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The legend stays hidden until overlayCurve adds a second curve.
    legend_->hide();

    endPointer_ = new ClickLabel(canvas_);
    endPointer_->setObjectName(QStringLiteral("LabelEndPointer"));
    endPointer_->setToolTip(QStringLiteral("单击显示参考线"));
    connect(endPointer_, &ClickLabel::clicked, this, &ChartArea::toggleReferenceLine);

    // Strip 0 is the left (older) side and strip 1 the right (newer); hovering over one starts the
    // timed scroll in that direction.
    for (int k = 0; k < 2; ++k) {
        strips_[k] = new ScrollStrip(canvas_);
        strips_[k]->setObjectName(QStringLiteral("LabelMove%1").arg(k));
        connect(strips_[k], &ScrollStrip::hovered, this, [this, k] { startScroll(k); });
    }

    for (int i = 0; i < MarkerCount; ++i) {
        markers_[i] = new ClickLabel(canvas_);
        markers_[i]->setObjectName(QStringLiteral("LabelCanShu%1").arg(i));
        markers_[i]->setCursor(Qt::PointingHandCursor);
        markers_[i]->setStyleSheet(MarkerStyle(UnmarkedColour));
        // Markers appear only after LayoutValueMarkers decides how many the chart needs.
        markers_[i]->hide(); // until a chart is drawn
        connect(markers_[i], &ClickLabel::clicked, this, [this, i] { toggleMarker(i); });
    }

    // The keyboard's focus on the chart shows as the gold frame round the viewport.
    new FocusMark(canvas_, this);

    // Every 100 ms, scrollStep moves the canvas while a strip is hovered; any mouse movement on
    // the canvas stops it.
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ChartArea::scrollStep);
    connect(canvas_, &ChartCanvas::mouseMoved, this, &ChartArea::stopScrolling);
    connect(canvas_, &ChartCanvas::wheelTurned, this, &ChartArea::scrollByWheel);
    connect(canvas_, &ChartCanvas::dragged, this,
            [this](int dx) { scrollTo(canvasLeft_ + static_cast<int>(dx * TwipsPerPixel)); });
    connect(canvas_, &ChartCanvas::doubleClicked, this, [this] {
        Q_EMIT selectionPanelRequested();
        canvas_->setFocus();
    });
    // The list names the charts of the game this area draws.
    chartList_.nameKinds(game());
    // A selection change draws the chosen parameter chart; with nothing selected,
    // ShowParameterChart only resets the zone list.
    connect(&chartList_, &QListWidget::itemSelectionChanged, this, &ChartArea::ShowParameterChart);
    // A click on the chart already selected (as at start, under the number
    // panel) changes no selection, yet the user asks to see that chart.
    connect(&chartList_, &QListWidget::itemClicked, this, [this] {
        // Kind 0 means no chart is selected.
        if (chartList_.selectedKind() != 0)
            Q_EMIT chartDrawn();
    });
    // activated fires on every user choice, even of the zone already shown, so that zone's chart
    // is redrawn.
    connect(&zoneList_, &QComboBox::activated, this, &ChartArea::chooseZone);

    // The canvas and overlays are placed once before any chart exists.
    placeCanvas();
    PinChartOverlays();
}

int ChartArea::period16() const
{
    // The period is clamped to the signed 16-bit range before it goes to the loaders: 40000
    // becomes 32767.
    return std::clamp(session_.currentPeriod(), -32768, 32767);
}

const Game& ChartArea::game() const
{
    return session_.store().game();
}

void ChartArea::ShowParameterChart()
{
    // The zone list stops showing a zone as soon as a parameter chart is involved, even before the
    // early return for no selection.
    zoneList_.showNoZone();
    const int kind = chartList_.selectedKind();
    if (kind == 0)
        return;
    const Game& game = this->game();
    std::vector<std::vector<std::int32_t>> curves;
    try {
        curves = analysis::LoadChartCurves(session_.store().main(), kind, period16(), game);
    } catch (const store::SqlFailure&) {
        // A failed query leaves the previous chart on screen.
        return; // the chart stays as it was
    }
    // Each curve's element 0 is not a point: values run from index 1 to size - 1, so n counts the
    // points.
    const std::vector<std::int32_t>& v = curves.front();
    const int n = static_cast<int>(v.size()) - 1;
    // An empty curve clears the chart and leaves the markers as they were.
    if (n <= 0) {
        chart_.n = 0;
        chart_.points.clear();
        chart_.overlays.clear();
        legend_->hide();
        canvas_->update();
        return;
    }
    // Several numbers a draw (大乐透's two backs): the average of them all.
    std::vector<std::int32_t> all(1, 0);
    for (const std::vector<std::int32_t>& c : curves)
        all.insert(all.end(), c.begin() + 1, c.end());
    const int average = analysis::SeriesAverage(all, static_cast<int>(all.size()) - 1);
    const ChartScale scale = ScaleOfKind(kind, game);
    for (int i = 0; i < scale.markers; ++i)
        markers_[i]->setToolTip(KindMarkerTip(kind, session_.settings().params.kind[kind].slot[i + 1], game));
    DrawTrendChart(v, n, scale.lo, scale.hi, average, CurveColour, true, true);
    // Extra curves are added after DrawTrendChart because DrawTrendChart clears the overlays and
    // hides the legend.
    if (curves.size() > 1) {
        const QStringList names = analysis::ChartColumns(kind, game);
        // value() yields an empty name when the column list is shorter than the curves.
        chart_.name = names.value(0);
        for (std::size_t c = 1; c < curves.size(); ++c)
            overlayCurve(curves[c], names.value(static_cast<int>(c)), OverlayColour);
    }
    // Zone 1 is only a placeholder, because slotSelected reads the kind's slots whenever a kind is
    // selected.
    LayoutValueMarkers(scale.markers, 1);
}

void ChartArea::overlayCurve(const std::vector<std::int32_t>& v, const QString& name, QColor colour)
{
    // This is the same widening as DrawTrendChart, so an overlay shares the main curve's scale: lo
    // = hi = 5 plots against 4 to 6.
    const int lo = chart_.lo == chart_.hi ? chart_.lo - 1 : chart_.lo;
    const int hi = chart_.lo == chart_.hi ? chart_.hi + 1 : chart_.hi;
    // An overlay never runs past the main curve's point count.
    const int n = std::min(chart_.n, static_cast<int>(v.size()) - 1);
    chart_.overlays.push_back({name, colour, PlotPoints(v, n, lo, hi, chart_.canvasWidth)});
    // Every curve is named once there are several.
    QString text;
    // The legend is rebuilt from every curve each time and shown as rich text, so names are
    // HTML-escaped.
    for (const LegendEntry& e : LegendOf(chart_))
        text += QStringLiteral("<span style=\"color:%1\">━ %2</span>&nbsp;&nbsp;").arg(e.colour.name(), e.name.toHtmlEscaped());
    legend_->setText(text);
    legend_->adjustSize();
    legend_->show();
    canvas_->update();
}

void ChartArea::ShowZoneChart(bool draw, const QString& zoneText)
{
    // A zone chart is asked for while a parameter chart is selected.
    if (draw && chartList_.selectedKind() != 0) {
        // Leave the parameter chart first (its handler resets the zone list),
        // then choose the remembered zone again, which draws its chart.
        const int index = zoneList_.currentIndex();
        const QString text = zoneList_.currentText();
        chartList_.clearSelection();
        {
            // Blocking signals keeps the restored choice from firing activated, so chooseZone
            // below draws once and emits zoneChartShown once.
            const QSignalBlocker quiet(&zoneList_);
            if (index >= 0)
                zoneList_.setCurrentIndex(index);
            else
                zoneList_.setEditText(text);
        }
        chooseZone();
        return;
    }
    const int zone = analysis::ZoneOfListText(zoneText, currentZone_);
    std::vector<analysis::DrawnNumbers> draws;
    try {
        draws = analysis::LoadDrawnNumbers(session_.store().second(), period16(), game());
    } catch (const store::SqlFailure&) {
        return;
    }
    // With draw false, the only effect is the slot-value update below.
    const analysis::ZoneSeries s = analysis::ComputeZoneSeries(draws, zone, session_.settings().marks);
    if (draw) {
        currentZone_ = zone;
        DrawTrendChart(s.counts, s.n, s.lo, s.hi, s.average, CurveColour, true, true);
        // One marker per integer value from lo to hi, highest at the top: lo 2 and hi 5 give four
        // markers with tips 5, 4, 3 and 2.
        const int m = s.hi - s.lo + 1;
        LayoutValueMarkers(m, zone);
        for (int i = 0; i < std::min(m, MarkerCount); ++i)
            markers_[i]->setToolTip(ZoneMarkerTip(s.hi - i));
    }
    // The zone's slot values follow the computed range whether or not anything is drawn.
    session_.editSettings([&](FilterSettings& f) { analysis::SetZoneSlotValues(f.zones.zone[zone], s.lo, s.hi); });
    if (draw)
        canvas_->setFocus();
}

void ChartArea::chooseZone()
{
    ShowZoneChart(true, zoneList_.currentText());
    Q_EMIT zoneChartShown();
}

void ChartArea::redrawCurrentChart()
{
    if (chartList_.selectedKind() != 0)
        ShowParameterChart();
    else
        ShowZoneChart(true, zoneList_.currentText());
}

void ChartArea::DrawTrendChart(const std::vector<std::int32_t>& v, int n, int lo, int hi, int average, QColor colour,
                               bool /*clearFirst: the canvas is always painted from the newest chart*/,
                               bool showAfter)
{
    chart_.lo = lo;
    chart_.hi = hi;
    chart_.average = average;
    // Captions show the true range; drawLo and drawHi widen a flat range by one each way only for
    // plotting.
    captions_[0]->setText(MaximumCaption(hi));
    captions_[1]->setText(AverageCaption(average));
    captions_[2]->setText(MinimumCaption(lo));
    for (QLabel* caption : captions_)
        caption->adjustSize();

    const int drawLo = lo == hi ? lo - 1 : lo;
    const int drawHi = lo == hi ? hi + 1 : hi;
    chart_.colour = colour;
    chart_.name.clear();
    chart_.overlays.clear();
    legend_->hide();
    // PlaceCanvas chooses the canvas width and starting left from the point count; a negative n is
    // treated as 0.
    const CanvasPlacement place = PlaceCanvas(std::max(n, 0));
    chart_.canvasWidth = place.width;
    canvasLeft_ = place.left;
    chart_.n = std::max(n, 0);
    chart_.points = PlotPoints(v, chart_.n, drawLo, drawHi, place.width);
    // Point n is the newest value; with no points, the end pointer goes to a fixed spot at
    // mid-height.
    chart_.lastPoint = chart_.n > 0 ? chart_.points[chart_.n] : Point{40, CanvasHeight / 2};

    placeCanvas();
    placeMarkers();
    // The end pointer is centred on the newest point.
    endPointer_->setGeometry(Pixels(chart_.lastPoint.x - EndPointerWidth / 2),
                             Pixels(chart_.lastPoint.y - EndPointerHeight / 2), Pixels(EndPointerWidth),
                             Pixels(EndPointerHeight));
    canvas_->update();
    canvas_->setVisible(showAfter);
    // The strips are re-evaluated for the new canvas width.
    PinChartOverlays();
    Q_EMIT chartDrawn();
}

void ChartArea::LayoutValueMarkers(int m, int zone)
{
    // A range with no values changes no marker.
    if (m <= 0)
        return;
    // Values beyond MarkerCount get no marker.
    m = std::min(m, MarkerCount);
    const std::vector<int> tops = MarkerTops(m);
    for (int i = 0; i < MarkerCount; ++i) {
        TrendChart::Marker& marker = chart_.markers[i];
        marker.visible = i < m;
        if (i < m)
            marker.rect = QRect(MarkerLeft(chart_.canvasWidth), tops[i], MarkerWidth, MarkerHeight);
    }
    placeMarkers();
    // Every marker, hidden ones too, is reset first, then lit again if the settings select its
    // slot.
    for (int i = 0; i < MarkerCount; ++i) {
        chart_.markers[i].connected = false;
        setMarkerColour(i, UnmarkedColour);
        if (slotSelected(i + 1, zone))
            markOn(i);
    }
    // At least one point must stay marked. If none is, the lowest visible marker is toggled on,
    // which also writes its flag and emits marksChanged.
    if (CountMarkedPoints() == 0)
        toggleMarker(m - 1);
    canvas_->update();
}

void ChartArea::PinChartOverlays()
{
    // Overlays are children of the moving canvas, so subtracting its x keeps them at fixed places
    // in the viewport.
    const int canvasPx = canvas_->x();
    const int captionX = Pixels(60) - canvasPx;
    for (int k = 0; k < 3; ++k)
        captions_[k]->move(captionX, Pixels(CaptionTops[k]));
    legend_->move(captionX + Pixels(LegendOffset), Pixels(CaptionTops[0]));
    strips_[0]->setGeometry(Pixels(-50) - canvasPx, 0, Pixels(StripWidth), Pixels(StripHeight));
    strips_[1]->setGeometry(Pixels(7200) - canvasPx, 0, Pixels(StripWidth), Pixels(StripHeight));
    // A strip is offered whenever there is something to scroll to on its side.
    const bool older = OlderOutOfView(canvasLeft_);
    const bool newer = NewerOutOfView(canvasLeft_, chart_.canvasWidth);
    strips_[0]->setVisible(older);
    strips_[1]->setVisible(newer);
    strips_[0]->setCursor(older ? LeftScrollCursor() : QCursor());
    strips_[1]->setCursor(newer ? RightScrollCursor() : QCursor());
    // Markers are raised so they stay above the strips and captions and keep receiving clicks.
    for (ClickLabel* m : markers_)
        m->raise();
}

void ChartArea::toggleMarker(int i)
{
    if (i < 0 || i >= MarkerCount)
        return;
    if (!chart_.markers[i].marked) {
        markOn(i);
        writeFlag(i + 1, true);
    } else {
        // The last marked point cannot be unmarked; the user is told to mark another point first.
        if (CountMarkedPoints() < 2) {
            session_.prompts().inform(this, InfoTitle,
                                      QStringLiteral("如果不想选取该点,可以先选取别的点后再取消。\n必须要有一个点被选取!"));
            return;
        }
        setMarkerColour(i, UnmarkedColour);
        chart_.markers[i].connected = false;
        writeFlag(i + 1, false);
    }
    canvas_->update();
    Q_EMIT marksChanged();
}

int ChartArea::CountMarkedPoints() const
{
    return static_cast<int>(std::count_if(chart_.markers.begin(), chart_.markers.end(),
                                          [](const TrendChart::Marker& m) { return m.marked; }));
}

void ChartArea::toggleReferenceLine()
{
    chart_.referenceVisible = !chart_.referenceVisible;
    endPointer_->setToolTip(chart_.referenceVisible ? QStringLiteral("单击隐藏参考线") : QStringLiteral("单击显示参考线"));
    canvas_->update();
}

void ChartArea::startScroll(int strip)
{
    const int width = chart_.canvasWidth;
    // A canvas no wider than the viewport has nothing to scroll.
    if (width <= ViewportWidth)
        return;
    scrollDirection_ = strip == 0 ? 0 : 1;
    timer_.start();
    // The hovered strip is hidden once its side has nothing left off view; the opposite strip is
    // re-checked only while the hovered one stays.
    if (strip == 0) {
        const bool older = OlderOutOfView(canvasLeft_);
        strips_[0]->setCursor(older ? LeftScrollCursor() : QCursor());
        strips_[0]->setVisible(older);
        if (older)
            strips_[1]->setVisible(NewerOutOfView(canvasLeft_, width));
    } else {
        const bool newer = NewerOutOfView(canvasLeft_, width);
        strips_[1]->setCursor(newer ? RightScrollCursor() : QCursor());
        strips_[1]->setVisible(newer);
        if (newer)
            strips_[0]->setVisible(OlderOutOfView(canvasLeft_));
    }
}

void ChartArea::scrollStep()
{
    // StepScroll gives the new left edge, whether it moved, and whether the timer should keep
    // running.
    const ScrollStep step = StepScroll(scrollDirection_, canvasLeft_, chart_.canvasWidth);
    if (step.moved) {
        canvasLeft_ = step.left;
        placeCanvas();
        PinChartOverlays();
    }
    if (!step.keepRunning)
        timer_.stop();
}

void ChartArea::stopScrolling()
{
    timer_.stop();
}

void ChartArea::scrollTo(int left)
{
    // left ranges from newest (the canvas's right end at the viewport's right) up to 0 (its left
    // end at the left). A canvas 3000 wider than the viewport stays within -3000 to 0, and a
    // narrower canvas is held at 0.
    const int newest = std::min(0, ViewportWidth - chart_.canvasWidth);
    left = std::clamp(left, newest, 0);
    // An unchanged position skips re-placing the widgets.
    if (left == canvasLeft_)
        return;
    canvasLeft_ = left;
    placeCanvas();
    PinChartOverlays();
}

void ChartArea::scrollByWheel(int delta)
{
    // A notch of the wheel moves a quarter of the view; up or left shows older draws.
    stopScrolling();
    // A wheel notch reports 120; multiplying before dividing keeps small touchpad deltas from
    // truncating to zero, and a positive delta raises left towards older draws.
    scrollTo(canvasLeft_ + delta * ViewportWidth / 4 / 120);
}

void ChartArea::keyPressEvent(QKeyEvent* event)
{
    // This can be positive for a narrow canvas; scrollTo clamps it.
    const int newest = ViewportWidth - chart_.canvasWidth;
    switch (event->key()) {
    case Qt::Key_Home: scrollTo(0); break;
    case Qt::Key_End: scrollTo(newest); break;
    // PageUp moves a whole view towards older draws, and PageDown towards newer ones.
    case Qt::Key_PageUp: scrollTo(canvasLeft_ + ViewportWidth); break;
    case Qt::Key_PageDown: scrollTo(canvasLeft_ - ViewportWidth); break;
    // Other keys go to QWidget unaccepted, so a parent can still handle them.
    default: QWidget::keyPressEvent(event); return;
    }
    stopScrolling();
    event->accept();
}

void ChartArea::mouseMoveEvent(QMouseEvent* event)
{
    stopScrolling();
    QWidget::mouseMoveEvent(event);
}

bool ChartArea::slotSelected(int slot, int zone) const
{
    const int kind = chartList_.selectedKind();
    // Parameter charts keep their flags per kind; zone charts keep them per zone, clamped to
    // 1..ZoneCount.
    if (kind != 0)
        return session_.settings().params.kind[kind].slot[slot].selected;
    return session_.settings().zones.zone[std::clamp(zone, 1, ZoneCount)].slot[slot].selected;
}

void ChartArea::writeFlag(int slot, bool selected)
{
    const int kind = chartList_.selectedKind();
    // Writes go to currentZone_, the zone last drawn, not to any zone a caller passes.
    const int zone = std::clamp(currentZone_, 1, ZoneCount);
    session_.editSettings([&](FilterSettings& f) {
        if (kind != 0)
            f.params.kind[kind].slot[slot].selected = selected;
        else
            f.zones.zone[zone].slot[slot].selected = selected;
    });
}

void ChartArea::markOn(int i)
{
    setMarkerColour(i, MarkedColour);
    chart_.markers[i].connected = true;
    canvas_->update();
}

void ChartArea::setMarkerColour(int i, QColor colour)
{
    // The marked flag follows the colour, so this is the only place a marker's marked state
    // changes.
    chart_.markers[i].marked = colour == MarkedColour;
    markers_[i]->setStyleSheet(MarkerStyle(colour));
}

void ChartArea::placeCanvas()
{
    const int left = Pixels(canvasLeft_);
    // Width is the difference of the two converted edges, so adjacent edges round the same way in
    // every placement.
    canvas_->setGeometry(left, Pixels(CanvasTop), Pixels(canvasLeft_ + chart_.canvasWidth) - left,
                         Pixels(CanvasHeight));
}

void ChartArea::placeMarkers()
{
    // The markers hug the canvas's right edge.
    for (int i = 0; i < MarkerCount; ++i) {
        TrendChart::Marker& marker = chart_.markers[i];
        // Markers move with the canvas width, keeping their tops.
        marker.rect.moveLeft(MarkerLeft(chart_.canvasWidth));
        const QRect& r = marker.rect; // all markers one size on screen
        markers_[i]->setGeometry(Pixels(r.left()), Pixels(r.top()), Pixels(MarkerWidth), Pixels(MarkerHeight));
        markers_[i]->setVisible(marker.visible);
    }
}

bool ChartArea::stripVisible(int strip) const
{
    // Visibility is judged relative to the canvas, so the answer does not depend on the window
    // being shown.
    return strips_[strip == 0 ? 0 : 1]->isVisibleTo(canvas_);
}

QColor ChartArea::markerColour(int i) const
{
    return chart_.markers[i].marked ? MarkedColour : UnmarkedColour;
}

QString ChartArea::markerToolTip(int i) const
{
    return markers_[i]->toolTip();
}

QString ChartArea::captionText(int k) const
{
    return captions_[k]->text();
}

QWidget* ChartArea::marker(int i) const
{
    return markers_[i];
}

QWidget* ChartArea::endPointer() const
{
    return endPointer_;
}

QWidget* ChartArea::strip(int k) const
{
    return strips_[k];
}

QImage ChartArea::renderViewport(double pixelsPerTwip) const
{
    // The image is sized to the viewport at the given scale, and the painter's scale lets the
    // renderer draw in the chart's own units.
    QImage image(qRound(ViewportWidth * pixelsPerTwip), qRound(ViewportHeight * pixelsPerTwip),
                 QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.scale(pixelsPerTwip, pixelsPerTwip);
    // The picture is built from chart_ and canvasLeft_, not from the child widgets.
    TrendChartRenderer(chart_).paintViewport(p, canvasLeft_);
    return image;
}

} // namespace cq::ui::chart
