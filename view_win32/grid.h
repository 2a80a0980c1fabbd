#pragma once

#include <windows.h>

#include "toolkit/string_grid.h"
#include "view_support/grid_changes.h"
#include "view_support/grid_layout.h"
#include "view_win32/binding.h"
#include "view_win32/native_window.h"

namespace view_win32 {

// The string grid as a window of its own class, drawn here: the fixed rows as
// a header that does not scroll, the current cell highlighted, a focus
// rectangle on it while the grid has the focus, scroll bars as needed. Every
// move of the current cell, by mouse, keys or wheel, goes to the model, which
// may refuse it; the window shows the model's current cell and scrolls it
// into view when it moved. The scroll bars move the view only.
class Grid final : public Binding, public NativeWindow<Grid> {
public:
    Grid(toolkit::TStringGrid& grid, const Site& site);

    static bool registerClass(HINSTANCE instance);

    HWND handle() const override { return NativeWindow::handle(); }
    // The font and the scale the grid is drawn and laid out in.
    void useMetrics(const Metrics& metrics) override;

    // Changes are collected and shown by flush, once per user action.
    void sync(toolkit::Change change) override;
    void flush() override;
    // The layout after a change of the metrics.
    void relayout();

    // The first data row in view at the top.
    int topRow() const { return topRow_; }
    // The cell under a point of the client area; false outside the cells.
    bool cellAt(POINT point, int& col, int& row) const;
    // The client rectangle of a cell in view.
    RECT cellRect(int col, int row) const;

private:
    friend class NativeWindow<Grid>;
    static constexpr wchar_t className[] = L"TavolinStringGrid";
    static LRESULT CALLBACK defaultProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // Dispatches each message to the handler of its family.
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onPaint(UINT message);
    // The arrows the grid wants from the dialog manager, and the keys.
    LRESULT onKeyboard(UINT message, WPARAM wParam);
    LRESULT onFocus(bool gained);
    // The left button, its capture and the wheel.
    LRESULT onMouse(UINT message, WPARAM wParam, LPARAM lParam);
    // The size and the scroll bars.
    LRESULT onScroll(UINT message, WPARAM wParam);
    // The flush that sync posted.
    LRESULT onFlushMessage();

    view_support::GridLayout layout() const;
    int rowStep() const;
    int colStep(int col) const;
    int totalWidth() const;
    int visibleRows() const;
    int dataRows() const;
    // A scroll bar's range, page and position; all 0 while it is hidden.
    struct ScrollBar {
        int max = 0;
        int page = 0;
        int position = 0;
        bool set = false;
    };
    void updateScrollBars();
    void setScrollBar(int which, const ScrollBar& bar, ScrollBar& shown);
    void scrollIntoView();
    // The scroll bars and the cells anew; the current cell scrolled into
    // view when it moved.
    void show(bool moved);
    void scrollTo(int topRow, int left);
    void paint(HDC dc, const RECT& area);
    void key(WPARAM key);
    void wheel(int delta);
    int trackPosition(int bar) const;
    void vscroll(int request);
    void hscroll(int request);

    toolkit::TStringGrid& grid_;
    view_support::Settler& settler_;
    Action& action_;
    view_support::Scale scale_;
    HFONT font_;
    int topRow_;
    int left_ = 0;
    // What the last column gives up so that no horizontal bar is needed.
    int shortfall_ = 0;
    ScrollBar vertical_;
    ScrollBar horizontal_;
    view_support::WheelNotches wheel_;
    bool dragging_ = false;
    view_support::GridChanges changes_;
    bool flushQueued_ = false;
    // The platform's focus is on the grid.
    bool focused_ = false;
};

}  // namespace view_win32
