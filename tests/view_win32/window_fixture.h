#pragma once

// A program and its real window, shown and in the foreground, with the
// user's keys and clicks and the message loop to drive it.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "form/program.h"
#include "tests/view_win32/desktop.h"
#include "tests/view_win32/modal_guard.h"
#include "view_win32/fault_report.h"
#include "view_win32/window.h"

class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = std::make_unique<form::Program>([this](const toolkit::FaultReport& report) {
            view_win32::showFaultReport(window_ ? window_->handle() : nullptr, report);
        });
        window_ = std::make_unique<view_win32::Window>(program_->form(), GetModuleHandleW(nullptr));
        SetWindowPos(window_->handle(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        window_->showAsRequested(SW_SHOWNORMAL);
        // Without a window manager the keyboard goes where the pointer is.
        desktop::moveTo(desktop::centre(window_->handle()));
        SetForegroundWindow(window_->handle());
        ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window_->handle(); }));
        pump(std::chrono::milliseconds(100));
    }

    void TearDown() override {
        // Messages still queued may yet open a box, so they run before the guard is asked.
        pump();
        const auto unexpected = guard_.unexpected();
        for (const std::wstring& text : unexpected)
            ADD_FAILURE() << "unexpected message box: " << desktop::utf8(text);
        EXPECT_TRUE(guard_.allSeen()) << "an expected message box did not appear";
        // The window was built on the program's form, so it goes first.
        window_.reset();
        program_.reset();
        pump();
    }

    form::TForm1& form() { return program_->form(); }
    view_win32::Window& window() { return *window_; }
    HWND hwnd(const toolkit::TControl& control) { return window_->handleFor(control); }
    std::string shown(const toolkit::TControl& control) {
        return desktop::utf8(desktop::text(hwnd(control)));
    }
    // The control with the keyboard focus (a combo box for its edit field).
    const toolkit::TControl* focused() {
        for (HWND h = GetFocus(); h != nullptr; h = GetParent(h))
            if (const toolkit::TControl* c = window_->controlFor(h)) return c;
        return nullptr;
    }
    std::string focusedName() {
        const toolkit::TControl* c = focused();
        return c == nullptr ? "(none)" : c->Name();
    }
    const toolkit::TTabSheet* visiblePage() {
        for (const toolkit::TTabSheet* sheet : form().PageControl1.pages())
            if (IsWindowVisible(hwnd(*sheet))) return sheet;
        return nullptr;
    }

    void pump(std::chrono::milliseconds time = std::chrono::milliseconds(40)) {
        desktop::pump([this](MSG& m) { return window_ && window_->translate(m); }, time);
    }
    bool pumpUntil(const std::function<bool()>& done) {
        return desktop::pumpUntil([this](MSG& m) { return window_ && window_->translate(m); },
                                  done);
    }
    void press(WORD key, std::initializer_list<WORD> modifiers = {}) {
        desktop::press(key, modifiers);
        pump();
    }
    void type(const std::wstring& characters) {
        desktop::type(characters);
        pump();
    }
    void click(const toolkit::TControl& control) {
        desktop::click(desktop::centre(hwnd(control)));
        pump();
    }
    // Replaces a field's text as the user would: a click, Ctrl+A, the keys.
    void retype(const toolkit::TControl& field, const std::wstring& text) {
        click(field);
        press('A', {VK_CONTROL});
        type(text);
    }
    // Chooses a page with Ctrl+Tab, as the user would.
    void goToPage(const toolkit::TTabSheet& page) {
        for (int i = 0; i < 3 && form().PageControl1.ActivePage() != &page; ++i)
            press(VK_TAB, {VK_CONTROL});
        ASSERT_EQ(form().PageControl1.ActivePage(), &page);
    }

    // The table on show holds whole rows only: its page is as many rows as
    // fit whole, and below the last of them it is empty.
    void expectWholeRowsOnly() {
        const toolkit::TStringGrid& grid = form().StringGridQuartzMode1;
        HWND table = hwnd(grid);
        // Paints what is pending now, since the pixels are read back below.
        UpdateWindow(table);
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_PAGE;
        GetScrollInfo(table, SB_VERT, &info);
        const int step = window().metrics().scaled(grid.DefaultRowHeight) + grid.GridLineWidth;
        RECT client{};
        GetClientRect(table, &client);
        // The last row needs no grid line below it, hence the added width. With a step of 20, a
        // line of 1, one fixed row and a height of 119, 120 / 20 - 1 gives 5 rows; without it
        // there would be 4.
        const int wholeRows = (client.bottom + grid.GridLineWidth) / step - grid.FixedRows;
        EXPECT_EQ(static_cast<int>(info.nPage), wholeRows);
        HDC dc = GetDC(table);
        int stray = 0;
        // Starts just below the last whole row: in a height of 130 with the same sizes, rows of
        // pixels 120 to 129 must have the window colour.
        for (int y = (grid.FixedRows + wholeRows) * step; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                if (GetPixel(dc, x, y) != GetSysColor(COLOR_WINDOW)) ++stray;
        ReleaseDC(table, dc);
        EXPECT_EQ(stray, 0);
    }

    ModalGuard guard_{GetCurrentThreadId()};
    std::unique_ptr<form::Program> program_;
    std::unique_ptr<view_win32::Window> window_;
};
