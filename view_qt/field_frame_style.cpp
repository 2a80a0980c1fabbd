#include "view_qt/field_frame_style.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace view_qt {

namespace {

bool whole(qreal value) {
    return std::abs(value - std::round(value)) < 1e-9;
}

// Where the frame lies on the painter's image, in its pixels; empty where it
// does not lie on whole pixels of an image the painter draws straight onto,
// or where the paint does not cover it all.
QRect pixelsOf(const QRect& rect, QPainter& painter) {
    // A widget's painter draws on the window's image through its engine.
    QPaintDevice* device =
        painter.paintEngine() != nullptr ? painter.paintEngine()->paintDevice() : nullptr;
    if (device == nullptr || device->devType() != QInternal::Image) return {};
    const auto& image = *static_cast<const QImage*>(device);
    const qreal ratio = image.devicePixelRatio();
    const QTransform transform = painter.deviceTransform();
    if (!whole(ratio) || transform.type() > QTransform::TxScale || transform.m11() != ratio ||
        transform.m22() != ratio)
        return {};
    const QPointF corner = transform.map(QPointF(rect.topLeft()));
    if (!whole(corner.x()) || !whole(corner.y())) return {};
    const QRect pixels(corner.toPoint(), rect.size() * static_cast<int>(std::round(ratio)));
    const QRegion clip = painter.paintEngine()->systemClip();
    if (!image.rect().contains(pixels) || (!clip.isEmpty() && !clip.contains(pixels))) return {};
    return pixels;
}

// Pixel for pixel, as bytes: both are copies of one image.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    const auto bytes = static_cast<std::size_t>(a.width() * a.depth() / 8);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0) return false;
    return true;
}

}  // namespace

FieldFrameStyle* FieldFrameStyle::make(QObject* owner) {
    // The proxy owns its base: a style of the application's kind of its own.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    return base != nullptr ? new FieldFrameStyle(base, owner) : nullptr;
}

FieldFrameStyle::FieldFrameStyle(QStyle* base, QObject* owner) : QProxyStyle(base) {
    setParent(owner);
}

void FieldFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    const QRect pixels = element == PE_FrameLineEdit && frame != nullptr && !painter->hasClipping()
                             ? pixelsOf(option->rect, *painter)
                             : QRect();
    if (pixels.isEmpty()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    auto& image = *static_cast<QImage*>(painter->paintEngine()->paintDevice());
    const Look look{option->rect.size(), static_cast<int>(option->state), frame->lineWidth,
                    option->direction,   option->palette.cacheKey(),      image.devicePixelRatio()};
    auto known = std::find_if(frames_.begin(), frames_.end(),
                              [&](const Frame& f) { return f.look == look; });
    if (known == frames_.end()) {
        // Seen once, as at the window's first paint: drawn, nothing kept.
        if (frames_.size() == kept) frames_.erase(frames_.begin());
        frames_.push_back({look, {}, {}});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QImage beneath = image.copy(pixels);
    if (!known->drawn.isNull() && samePixels(known->beneath, beneath)) {
        painter->save();
        painter->setCompositionMode(QPainter::CompositionMode_Source);
        painter->drawImage(option->rect, known->drawn);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    known->beneath = std::move(beneath);
    known->drawn = image.copy(pixels);
    known->drawn.setDevicePixelRatio(image.devicePixelRatio());
}

}  // namespace view_qt
