#include "view_qt/fusion_frame.h"

#include <QImage>
#include <algorithm>
#include <array>

namespace view_qt::fusion_frame {

namespace {

constexpr int margin = 6;             // the parts' size at each corner
constexpr int size = 2 * margin + 1;  // the picture: the corners and one pixel between
// A premultiplied grey and its opacity.
struct Shade {
    int alpha;
    int grey;
};
constexpr Shade clear{0, 0};
constexpr Shade ring{0x32, 0x17};
constexpr Shade inner{0x07, 0};
constexpr Shade fill{0x03, 0};

// The corner pixels that differ from the straight parts, counted from the
// ring's corner pixel along the row (i) and the column (j). The top left and
// bottom right corners are one shape, the other two a slightly different one.
struct CornerPixel {
    int i, j;
    Shade shade;
};
constexpr std::array<CornerPixel, 10> leadingCorner{{{0, 0, {0x0d, 0x02}},
                                                     {1, 0, {0x34, 0x13}},
                                                     {2, 0, {0x34, 0x16}},
                                                     {0, 1, {0x39, 0x16}},
                                                     {1, 1, {0x1f, 0x0b}},
                                                     {2, 1, {0x0a, 0}},
                                                     {3, 1, {0x08, 0}},
                                                     {0, 2, {0x34, 0x16}},
                                                     {1, 2, {0x09, 0}},
                                                     {1, 3, {0x08, 0}}}};
constexpr std::array<CornerPixel, 10> trailingCorner{{{0, 0, {0x0c, 0x01}},
                                                      {1, 0, {0x37, 0x16}},
                                                      {2, 0, {0x34, 0x16}},
                                                      {0, 1, {0x35, 0x13}},
                                                      {1, 1, {0x1e, 0x0b}},
                                                      {2, 1, {0x0a, 0}},
                                                      {3, 1, {0x08, 0}},
                                                      {0, 2, {0x34, 0x16}},
                                                      {1, 2, {0x09, 0}},
                                                      {1, 3, {0x08, 0}}}};

// The shade at a distance from the picture's near edge along one axis.
int layer(int p) {
    if (p == 0) return 0;
    if (p == 1 || p == size - 1) return 1;
    if (p == 2 || p == size - 2) return 2;
    return 3;
}

}  // namespace

QPixmap picture() {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    const auto set = [&image](int x, int y, Shade s) {
        image.setPixel(x, y, qRgba(s.grey, s.grey, s.grey, s.alpha));
    };
    constexpr std::array<Shade, 4> layers{clear, ring, inner, fill};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            set(x, y, layers[static_cast<std::size_t>(std::min(layer(x), layer(y)))]);
    }
    constexpr int last = size - 1;
    for (const CornerPixel& p : leadingCorner) {
        set(1 + p.i, 1 + p.j, p.shade);
        set(last - p.i, last - p.j, p.shade);
    }
    for (const CornerPixel& p : trailingCorner) {
        set(1 + p.i, last - p.j, p.shade);
        set(last - p.i, 1 + p.j, p.shade);
    }
    return QPixmap::fromImage(image);
}

QMargins margins() {
    return {margin, margin, margin, margin};
}

}  // namespace view_qt::fusion_frame
