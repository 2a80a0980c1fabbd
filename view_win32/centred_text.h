#pragma once

#include <windows.h>

#include "view_win32/subclass.h"

namespace view_win32 {

// An edit window whose line of text sits in the middle of its box. The
// platform draws a single line at the top of the client area and leaves the
// rest of a tall box empty below it; here the client area is the line's
// height, in the middle of the room inside the border, and the bands above
// and below it are painted in the field's background.
class CentredText : public Subclass {
public:
    CentredText() = default;

    void attach(HWND edit);

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The client area inside the border, `room`, made the line's height and
    // moved to the middle.
    void centre(RECT& room) const;
    void paintBands();
    // Asks the window for its client area again, after a new font or size.
    void reframe();
};

}  // namespace view_win32
