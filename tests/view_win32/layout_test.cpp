// What the user reads on every page, checked geometrically at the screen
// resolution wine gives the program: CTest runs these tests at 96, 120, 144
// and 192 dpi, each in a wine start of its own.

#include <windows.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/view_win32/window_fixture.h"
#include "view_win32/text.h"

namespace {

std::string describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + ")";
}

bool intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}
RECT inflated(RECT r, int by) {
    InflateRect(&r, by, by);
    return r;
}

// The window's client area as the screen shows it.
class ScreenPicture {
public:
    explicit ScreenPicture(HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width_, height_, screen, origin.x, origin.y, SRCCOPY);
        SelectObject(memory, old);
        GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels_.data(), &info,
                  DIB_RGB_COLORS);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    }

    // Where, inside `within`, this picture differs from another of the same
    // window; empty where they are alike.
    RECT differenceFrom(const ScreenPicture& other, const RECT& within) const {
        RECT found{within.right, within.bottom, within.left, within.top};
        for (int y = std::max(0L, within.top); y < std::min<LONG>(height_, within.bottom); ++y) {
            for (int x = std::max(0L, within.left); x < std::min<LONG>(width_, within.right); ++x) {
                if (at(x, y) == other.at(x, y)) continue;
                found.left = std::min<LONG>(found.left, x);
                found.top = std::min<LONG>(found.top, y);
                found.right = std::max<LONG>(found.right, x + 1);
                found.bottom = std::max<LONG>(found.bottom, y + 1);
            }
        }
        if (found.left >= found.right) return {};
        return found;
    }

private:
    DWORD at(int x, int y) const {
        return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                       static_cast<std::size_t>(x)];
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<DWORD> pixels_;
};

// Where the ink of a text ends: the rightmost column of `within` that holds
// a pixel of neither `background` nor an edge colour, and the rows the ink
// takes in the last few columns up to it. x is -1 when there is none.
struct InkEnd {
    int x = -1;
    int top = 0;
    int bottom = -1;
};
InkEnd inkEnd(HDC dc, const RECT& within, COLORREF background) {
    InkEnd end{-1, within.bottom, within.top - 1};
    const auto ink = [&](COLORREF c) {
        return c != background && c != GetSysColor(COLOR_3DSHADOW) &&
               c != GetSysColor(COLOR_3DHILIGHT) && c != GetSysColor(COLOR_3DDKSHADOW);
    };
    for (int x = within.right - 1; x >= within.left && (end.x < 0 || x > end.x - 4); --x)
        for (int y = within.top; y < within.bottom; ++y)
            if (ink(GetPixel(dc, x, y))) {
                if (end.x < 0) end.x = x;
                end.top = std::min<int>(end.top, y);
                end.bottom = std::max<int>(end.bottom, y);
            }
    return end;
}

class Win32LayoutTest : public Win32WindowTest {
protected:
    struct Shown {
        const toolkit::TControl* control;
        HWND hwnd;
        // In the window's client coordinates.
        RECT place;
    };

    // The controls on show, pages and the page control aside, where they are.
    std::vector<Shown> shownControls() {
        std::vector<Shown> shown;
        for (const toolkit::TControl* control : form().controls()) {
            const toolkit::ControlKind kind = control->kind();
            if (kind == toolkit::ControlKind::TabSheet || kind == toolkit::ControlKind::PageControl)
                continue;
            HWND h = hwnd(*control);
            if (h == nullptr || !IsWindowVisible(h)) continue;
            shown.push_back({control, h, placeOf(h)});
        }
        return shown;
    }
    RECT placeOf(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, window().handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The size of a caption in the window's font, as the platform draws it
    // (an ampersand marks the key letter).
    SIZE captionSize(const std::string& caption) {
        const std::wstring text = view_win32::widen(caption);
        HDC dc = GetDC(window().handle());
        HGDIOBJ old = SelectObject(dc, window().metrics().font());
        RECT r{0, 0, 0, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
        TEXTMETRICW measures{};
        GetTextMetricsW(dc, &measures);
        SelectObject(dc, old);
        ReleaseDC(window().handle(), dc);
        return {r.right - r.left, measures.tmHeight};
    }
    // What a control takes of the page: a label its caption, any other its place.
    RECT extentOf(const Shown& shown) {
        if (shown.control->kind() != toolkit::ControlKind::Label) return shown.place;
        RECT r = shown.place;
        r.right = r.left + captionSize(shown.control->Caption).cx;
        return r;
    }
    bool siblings(const Shown& a, const Shown& b) { return GetParent(a.hwnd) == GetParent(b.hwnd); }
    void redraw(HWND h) {
        RedrawWindow(h, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        pump();
    }
    // Where a control draws its caption: what changes on the screen when
    // the caption goes (for a group box, its line runs on there instead).
    RECT drawnCaption(const Shown& shown) {
        const std::wstring caption = desktop::text(shown.hwnd);
        const ScreenPicture with(window().handle());
        SetWindowTextW(shown.hwnd, L"");
        redraw(window().handle());
        const ScreenPicture without(window().handle());
        SetWindowTextW(shown.hwnd, caption.c_str());
        redraw(window().handle());
        return with.differenceFrom(without, shown.place);
    }
    // Every page in turn, drawn and settled.
    template <class Check>
    void onEveryPage(Check check) {
        for (const toolkit::TTabSheet* page : form().PageControl1.pages()) {
            goToPage(*page);
            redraw(window().handle());
            SCOPED_TRACE(page->Caption + " at " + std::to_string(window().metrics().dpi()) +
                         " dpi");
            check(*page);
        }
    }
};

// The window is as much larger than on the design's screen as the
// resolution is higher, within a tenth: the font follows the resolution, the
// layout the font.
TEST_F(Win32LayoutTest, TheWindowGrowsWithTheResolution) {
    const int dpi = window().metrics().dpi();
    RECT client{};
    GetClientRect(window().handle(), &client);
    for (const auto& [what, shown, design] :
         {std::tuple{"width", client.right, form().ClientWidth},
          std::tuple{"height", client.bottom, form().ClientHeight}}) {
        const double expected = design * dpi / 96.0;
        EXPECT_NEAR(shown, expected, expected / 10) << what << " at " << dpi << " dpi";
    }
}

// The table shows whole rows only, no sliver of a row below the last.
TEST_F(Win32LayoutTest, TheTableShowsWholeRowsOnly) {
    ASSERT_EQ(form().PageControl1.ActivePage(), &form().TabSheetCalcQuartz);
    SCOPED_TRACE(std::to_string(window().metrics().dpi()) + " dpi");
    expectWholeRowsOnly();
}

// The group's frame runs from its caption's middle row round its edges; the
// controls inside keep a pixel off its lines and off the caption, those
// beside it off the box.
TEST_F(Win32LayoutTest, NoControlTouchesAGroupFrame) {
    onEveryPage([&](const toolkit::TTabSheet&) {
        const std::vector<Shown> shown = shownControls();
        for (const Shown& group : shown) {
            if (group.control->kind() != toolkit::ControlKind::GroupBox) continue;
            const RECT caption = drawnCaption(group);
            ASSERT_LT(caption.left, caption.right) << group.control->Name() << ": no caption";
            // The etched line is two pixels wide, under the caption's middle.
            constexpr int line = 2;
            RECT frame = group.place;
            frame.top = (caption.top + caption.bottom) / 2 - 1;
            const RECT inside = inflated(frame, -(line + 1));
            for (const Shown& other : shown) {
                if (other.control == group.control) continue;
                const RECT place = extentOf(other);
                if (other.control->Parent() == group.control) {
                    EXPECT_TRUE(contains(inside, place))
                        << other.control->Name() << " " << describe(place)
                        << " touches the frame of " << group.control->Name() << " "
                        << describe(inside);
                    EXPECT_FALSE(intersects(place, caption))
                        << other.control->Name() << " " << describe(place)
                        << " covers the caption of " << group.control->Name() << " "
                        << describe(caption);
                } else if (siblings(other, group)) {
                    EXPECT_FALSE(intersects(place, inflated(group.place, 1)))
                        << other.control->Name() << " " << describe(place) << " touches "
                        << group.control->Name() << " " << describe(group.place);
                }
            }
        }
    });
}

// Every caption reads whole inside its control and keeps a pixel off its
// neighbours: a label is as wide as its caption, and the label's caption
// stays off the box it names; a check box's or radio button's letters run
// the caption's whole width inside it, clear of the box beside it.
TEST_F(Win32LayoutTest, EveryCaptionReadsWholeAndKeepsOffItsNeighbours) {
    using toolkit::ControlKind;
    onEveryPage([&](const toolkit::TTabSheet&) {
        const std::vector<Shown> shown = shownControls();
        for (const Shown& control : shown) {
            const ControlKind kind = control.control->kind();
            if (kind != ControlKind::Label && kind != ControlKind::CheckBox &&
                kind != ControlKind::RadioButton)
                continue;
            const std::string& name = control.control->Name();
            const SIZE size = captionSize(control.control->Caption);
            const RECT& r = control.place;
            EXPECT_LE(size.cy, r.bottom - r.top) << name;
            RECT caption = extentOf(control);
            if (kind == ControlKind::Label) {
                EXPECT_LE(size.cx, r.right - r.left) << name;
            } else {
                caption = drawnCaption(control);
                ASSERT_LT(caption.left, caption.right) << name << ": no caption";
                // Letters keep off the right edge, and none is cut: the ink
                // runs the caption's width but for the letters' bearings.
                EXPECT_LT(caption.right, r.right) << name;
                EXPECT_GE(caption.right - caption.left, size.cx - 3)
                    << name << ": " << caption.right - caption.left << " of " << size.cx
                    << " pixels";
            }
            // The caption's run on the rows its letters surely take.
            const int height = r.bottom - r.top;
            const RECT run{caption.left - 1, r.top + height / 4, caption.right + 1,
                           r.top + height * 3 / 4};
            for (const Shown& other : shown) {
                if (other.control == control.control || !siblings(other, control) ||
                    other.control->kind() == ControlKind::GroupBox)
                    continue;
                EXPECT_FALSE(intersects(run, extentOf(other)))
                    << "the caption of " << name << " " << describe(run) << " touches "
                    << other.control->Name() << " " << describe(extentOf(other));
            }
        }
    });
}

// A field's line of text sits in the middle of its box, as the caption of
// the label beside it does.
TEST_F(Win32LayoutTest, AFieldsTextSitsInTheMiddleOfItsBox) {
    onEveryPage([&](const toolkit::TTabSheet&) {
        const int height = captionSize("0").cy;
        const int edge = GetSystemMetrics(SM_CYEDGE);
        for (const Shown& shown : shownControls()) {
            if (shown.control->kind() != toolkit::ControlKind::Edit) continue;
            HWND edit = shown.hwnd;
            if (GetWindowTextLengthW(edit) == 0) continue;
            const auto at = static_cast<DWORD>(SendMessageW(edit, EM_POSFROMCHAR, 0, 0));
            POINT line{0, static_cast<short>(HIWORD(at))};
            MapWindowPoints(edit, window().handle(), &line, 1);
            const int above = line.y - (shown.place.top + edge);
            const int below = shown.place.bottom - edge - (line.y + height);
            EXPECT_LE(std::abs(above - below), 1) << shown.control->Name() << ": " << above
                                                  << " px above the text, " << below << " below";
        }
    });
}

// Each header of the table reads whole, or ends in an ellipsis where the
// cell's edge or the scroll bar cuts it: the last ink is then a dot low in
// the line, not the stroke of a letter.
TEST_F(Win32LayoutTest, TheTablesHeadersReadWholeOrEndInAnEllipsis) {
    ASSERT_EQ(form().PageControl1.ActivePage(), &form().TabSheetCalcQuartz);
    const toolkit::TStringGrid& grid = form().StringGridQuartzMode1;
    HWND table = hwnd(grid);
    UpdateWindow(table);
    pump();
    const view_win32::Metrics& metrics = window().metrics();
    RECT client{};
    GetClientRect(table, &client);
    const int height = metrics.scaled(grid.DefaultRowHeight);
    HDC dc = GetDC(table);
    int left = 0;
    for (int col = 0; col < grid.ColCount; ++col) {
        const std::string header = grid.Cells(col, 0);
        SCOPED_TRACE(header + " at " + std::to_string(metrics.dpi()) + " dpi");
        const int right = std::min<int>(left + metrics.scaled(grid.colWidth(col)), client.right);
        // The cell's inner edges are its frame.
        const RECT cell{left + 2, 1, right - 2, height - 1};
        const InkEnd end = inkEnd(dc, cell, GetPixel(dc, left + 1, height / 2));
        ASSERT_GE(end.x, 0);
        // The text starts two pixels into the cell; a column at the right is
        // the cell's line.
        const int textEnd = left + 2 + captionSize(header).cx;
        if (textEnd <= right - 1) {
            // Up to the last letter's bearing.
            EXPECT_GE(end.x, textEnd - metrics.textHeight() / 3)
                << "cut at " << end.x << " of " << textEnd;
            EXPECT_GT(end.bottom - end.top + 1, metrics.textHeight() / 3) << "at " << end.x;
        } else {
            EXPECT_LE(end.bottom - end.top + 1, metrics.textHeight() / 3)
                << "cut at " << end.x << " without a mark";
            EXPECT_GT(end.top, height / 2) << "at " << end.x;
        }
        left += metrics.scaled(grid.colWidth(col)) + grid.GridLineWidth;
    }
    ReleaseDC(table, dc);
}

// At 100 MHz and 300 baud the Mode 0 deviation "2777677.78%" is wider than
// its field. Without the focus the field shows it from the start with an
// ellipsis where it is cut; the ellipsis takes the place of whole
// characters: right of the last character kept nothing of the next one
// shows, only the mark low in the line. What is kept is what the edit
// window draws itself (WM_PRINTCLIENT), left of where the two differ.
TEST_F(Win32LayoutTest, ACutFieldsEllipsisLeavesNoPartOfACharacter) {
    goToPage(form().TabSheet2);
    retype(form().EditQuartz, L"100");
    retype(form().EditDesiredBaud, L"300");
    HWND edit = hwnd(form().EditParmMode0Deviation);
    ASSERT_EQ(shown(form().EditParmMode0Deviation), "2777677.78%");
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    pump();
    SCOPED_TRACE(std::to_string(window().metrics().dpi()) + " dpi");
    RECT client{};
    GetClientRect(edit, &client);
    RECT area{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    HDC screen = GetDC(edit);
    HDC own = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(own, bitmap);
    SendMessageW(edit, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(own), PRF_CLIENT | PRF_ERASEBKGND);
    const auto at = [](HDC dc, int x, int y) { return GetPixel(dc, x, y); };
    int differs = -1;
    for (int x = area.left; x < area.right && differs < 0; ++x)
        for (int y = area.top; y < area.bottom; ++y)
            if (at(screen, x, y) != at(own, x, y)) {
                differs = x;
                break;
            }
    const COLORREF background = at(own, area.left, area.top);
    SelectObject(own, old);
    DeleteObject(bitmap);
    DeleteDC(own);
    ASSERT_GE(differs, 0) << "no mark";
    // The first character the mark stands for, as the edit window places it.
    const int length = GetWindowTextLengthW(edit);
    int first = 0;
    const auto leftOf = [&](int index) {
        return static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, index, 0)));
    };
    while (first + 1 < length && leftOf(first + 1) <= differs)
        ++first;
    const int line = static_cast<short>(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
    const int middle = line + window().metrics().textHeight() / 2;
    int stray = -1;
    for (int x = leftOf(first); x < area.right && stray < 0; ++x)
        for (int y = area.top; y < middle; ++y)
            if (at(screen, x, y) != background) {
                stray = x;
                break;
            }
    ReleaseDC(edit, screen);
    EXPECT_LT(stray, 0) << "part of character " << first << " at " << stray;
}

}  // namespace
