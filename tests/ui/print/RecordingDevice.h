#pragma once
#include <QColor>
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <set>
#include <vector>

namespace cq::test {

// A page-sized paint device that keeps what is painted on it, page by page:
// every text with its colour and place, every picture's place, and the
// colours rectangles are filled with. Places are device pixels.
class RecordingDevice : public QPaintDevice {
public:
    struct Text {
        QString text;
        QColor colour;
        QPointF at; // the start of the base line
    };
    struct Page {
        std::vector<Text> texts;
        std::vector<QRectF> pictures;
        std::set<QRgb> fills;
        // The texts in the order painted.
        std::vector<QString> strings() const;
        bool has(const QString& text) const;
    };

    // A printable area of widthPoints × heightPoints at dpi dots to the inch.
    RecordingDevice(qreal widthPoints, qreal heightPoints, int dpi);
    ~RecordingDevice() override;

    // Starts a page; what is painted goes onto the last page started.
    void startPage() { pages.emplace_back(); }
    std::vector<Page> pages;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine_;
    int width_, height_, dpi_;
};

} // namespace cq::test
