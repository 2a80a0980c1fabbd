#include "view_support/wheel.h"

#include <cmath>

namespace view_support {

namespace {

// A browser's pixel delta comes divided by a zoom that is seldom a power of
// two (110 %: 109.09 pixels a notch): a turn this close to whole notches
// counts as them.
constexpr double slack = WheelNotches::notch / 1000.0;
constexpr double linesPerNotch = 3;

}  // namespace

int WheelNotches::turn(double delta) {
    remainder_ += delta;
    const double whole = std::trunc((remainder_ + std::copysign(slack, remainder_)) / notch);
    remainder_ -= whole * notch;
    return static_cast<int>(whole);
}

double notchDelta(double delta, WheelUnit unit, double devicePixelsPerPixel) {
    switch (unit) {
        case WheelUnit::Line:
            return -delta * WheelNotches::notch / linesPerNotch;
        case WheelUnit::Page:
            return -delta * WheelNotches::notch;
        case WheelUnit::Pixel:
            break;
    }
    return -delta * devicePixelsPerPixel;
}

}  // namespace view_support
