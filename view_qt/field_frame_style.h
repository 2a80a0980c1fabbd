#pragma once

#include <QImage>
#include <QProxyStyle>
#include <vector>

namespace view_qt {

// The style of a text field: the application's style, but the field's
// frame, which Fusion strokes as a rounded, antialiased outline over what
// lies beneath, is kept as the pixels it made and copied back at a later
// paint of the same look (focus, state, size) over the same pixels beneath.
// Qt repaints a field whole, frame and all, at every change of its text; the
// copy is the same to the pixel as the frame drawn again. Where the pixels
// beneath cannot be read (a picture of the widget, a ratio or place off the
// device's pixels) the frame is drawn as the style draws it. A look seen
// for the first time, as at the window's first paint, is drawn and not kept.
class FieldFrameStyle : public QProxyStyle {
public:
    // A field's style owned by `owner`; none where the application's style
    // is not one the style factory makes.
    static FieldFrameStyle* make(QObject* owner);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    FieldFrameStyle(QStyle* base, QObject* owner);

    struct Look {
        QSize size;
        int state = 0;
        int lineWidth = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qint64 palette = 0;
        qreal ratio = 1;
        bool operator==(const Look&) const = default;
    };
    struct Frame {
        Look look;
        QImage beneath;  // the device's pixels before the frame was drawn
        QImage drawn;    // and after; none while the look was seen once
    };
    // A field takes few looks: with and without the focus, enabled or not.
    static constexpr std::size_t kept = 4;
    mutable std::vector<Frame> frames_;
};

}  // namespace view_qt
