#pragma once

#include <QMargins>
#include <QPixmap>

namespace view_qt::fusion_frame {

// Fusion's group box frame: a ring of one pixel with rounded corners, a
// fainter line inside it and a faint fill, on a transparent pixel row above
// and column left of it. The style stretches it from a picture of nine parts
// that it loads from a file; the first picture loaded makes Qt load every
// image format plugin (libjpeg among them). Made here, the frame is the same
// to the pixel and costs none of that.
QPixmap picture();
// The parts' size at each corner, for qDrawBorderPixmap.
QMargins margins();

}  // namespace view_qt::fusion_frame
