#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <ostream>
#include <vector>

// Failure messages show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// The texts a widget draws, as it draws them (elided or whole), with where
// each lands. A paint engine that draws nothing records every text item.
struct DrawnText {
    QString text;
    QRectF rect;  // in the widget's coordinates
};

class TextRecorder : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget& widget) : widget_(widget) {}

    // The widget alone, without its children.
    static std::vector<DrawnText> of(QWidget& widget) {
        TextRecorder recorder(widget);
        widget.render(&recorder, {}, {}, QWidget::RenderFlags());
        return recorder.engine_.texts;
    }

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return widget_.width();
            case PdmHeight:
                return widget_.height();
            // As a picture of the widget (QWidget::grab) has them.
            case PdmDpiX:
            case PdmPhysicalDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiY:
                return QImage(1, 1, QImage::Format_ARGB32).logicalDpiX();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return static_cast<int>(devicePixelRatioFScale());
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            const QRectF box(p.x(), p.y() - item.ascent(), item.width(),
                             item.ascent() + item.descent());
            texts.push_back({item.text(), painter()->combinedTransform().mapRect(box)});
        }
        Type type() const override { return User; }

        std::vector<DrawnText> texts;
    };

    const QWidget& widget_;
    mutable Engine engine_;
};
