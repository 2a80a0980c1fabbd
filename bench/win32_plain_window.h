#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace plain_window {

// The program's window made by hand with the platform's own calls: the same
// window classes, styles, places, texts, font and icon as the program's
// window on its start page, each control made once, at its place, with no
// model behind it. The grid draws the texts it is given.
class PlainWindow {
public:
    // `allPages` makes the controls of the pages not on show too.
    PlainWindow(HINSTANCE instance, bool allPages);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    static void registerClasses(HINSTANCE instance);

    HWND handle() const { return window_; }
    // The window made for the program's control of this id, or nullptr.
    HWND child(int id) const;
    // Shows one page of the tab control, as a click on its tab does.
    void showPage(int index);
    // The grid's cells, row by row, the fixed row first; the grid repaints.
    void setCells(std::vector<std::vector<std::wstring>> cells);

private:
    static LRESULT CALLBACK formProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK pageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK gridProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void paintGrid(HWND hwnd);

    HFONT font_ = nullptr;
    HWND window_ = nullptr;
    HWND tabs_ = nullptr;
    HWND grid_ = nullptr;
    std::vector<HWND> pages_;
    std::vector<std::pair<int, HWND>> children_;
    std::vector<std::vector<std::wstring>> cells_;
};

}  // namespace plain_window
