#pragma once

namespace view_support {

// The turns of a mouse wheel: their deltas add up, and every whole notch is
// one step of the current row, however the platform measures the turn. A
// touchpad's small deltas add up to notches the same way.
class WheelNotches {
public:
    // The platforms' delta of one notch.
    static constexpr int notch = 120;

    // Whole notches turned with this delta, up (positive) or down; what is
    // left of a notch waits for the next turn.
    int turn(double delta);

private:
    double remainder_ = 0;
};

// How a browser measures a wheel event's delta (WheelEvent.deltaMode).
enum class WheelUnit {
    Pixel,
    Line,
    Page,
};

// A browser's wheel delta (down positive) in the platforms' units (up
// positive, a notch 120). A notch is 120 device pixels whatever the page's
// zoom (Chromium: 120 CSS pixels at 100 %, 60 at 200 %), 3 lines or a page.
double notchDelta(double delta, WheelUnit unit, double devicePixelsPerPixel);

}  // namespace view_support
