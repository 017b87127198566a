/*
 * Records painting instead of drawing it: a paint engine turns each painter call into entries on
 * the device's current page, so tests can check texts, picture places and fill colours. The device
 * reports its pixel size from points and dpi. The engine writes into the device's pages through
 * page(), which starts a first page when none has been started. A text item that carries on from
 * the previous one on the same base line and in the same colour is joined to it. Lines, paths and
 * polygons are dropped.
 */
#include "RecordingDevice.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace cq::test {

class RecordingDevice::Engine : public QPaintEngine {
public:
    // Claiming all features keeps QPainter from emulating them, so text reaches drawTextItem
    // rather than arriving as paths.
    explicit Engine(RecordingDevice& device) : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // One text comes in several items (a run per script); they join up
        // on the base line, end to start.
        const QTransform t = painter()->combinedTransform();
        const QPointF at = t.map(p);
        const QPointF end = t.map(p + QPointF(item.width(), 0));
        const QColor colour = painter()->pen().color();
        auto& texts = page().texts;
        // Joined when the base lines differ by under 0.5 px, the new item starts within 1.5 px of
        // where the last one ended, and the colour matches; e.g. an end at x 100.4 and a start at
        // 101 on y 50 join.
        if (!texts.empty() && std::abs(texts.back().at.y() - at.y()) < 0.5 &&
            std::abs(lastEnd_.x() - at.x()) < 1.5 && texts.back().colour == colour) {
            texts.back().text += item.text();
        } else {
            texts.push_back({item.text(), colour, at});
        }
        // Kept for every item, joined or not, so the next item is compared with this one's end.
        lastEnd_ = end;
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        page().pictures.push_back(painter()->combinedTransform().mapRect(r));
    }
    // One brush colour per call; the set keeps each colour once.
    void drawRects(const QRectF*, int) override { page().fills.insert(painter()->brush().color().rgb()); }
    void drawRects(const QRect*, int) override { page().fills.insert(painter()->brush().color().rgb()); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        page().pictures.push_back(painter()->combinedTransform().mapRect(r));
    }

private:
    // Painting before any startPage goes onto a page started here.
    Page& page()
    {
        if (device_.pages.empty())
            device_.startPage();
        return device_.pages.back();
    }
    RecordingDevice& device_;
    QPointF lastEnd_;
};

std::vector<QString> RecordingDevice::Page::strings() const
{
    std::vector<QString> out;
    for (const Text& t : texts)
        out.push_back(t.text);
    return out;
}

bool RecordingDevice::Page::has(const QString& text) const
{
    return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == text; });
}

// Points are 1/72 inch, so pixels are points × dpi / 72, rounded: 72 points at 96 dpi give 96
// pixels.
RecordingDevice::RecordingDevice(qreal widthPoints, qreal heightPoints, int dpi)
    : engine_(std::make_unique<Engine>(*this)), width_(static_cast<int>(std::lround(widthPoints * dpi / 72.0))),
      height_(static_cast<int>(std::lround(heightPoints * dpi / 72.0))), dpi_(dpi)
{
}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const
{
    return engine_.get();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return width_;
    case PdmHeight: return height_;
    // Millimetres from pixels: 96 pixels at 96 dpi give 25.4, rounded to 25.
    case PdmWidthMM: return static_cast<int>(std::lround(width_ * 25.4 / dpi_));
    case PdmHeightMM: return static_cast<int>(std::lround(height_ * 25.4 / dpi_));
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return dpi_;
    case PdmNumColors: return 0x7fffffff;
    case PdmDepth: return 32;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

} // namespace cq::test
