// The real Win32 window under the user's keys and clicks, where the
// platform has its own ways: the frame, the tab control's own selection, the
// combo box's list, the table, the fault report's box, a change of
// resolution, the names assistive tools read, the start minimised and the
// program's end. What every view does alike is in the view contract
// (tests/view_contract).

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/view_win32/desktop.h"
#include "tests/view_win32/window_fixture.h"
#include "view_win32/fault_report.h"
#include "view_win32/window.h"

namespace {

using namespace std::chrono_literals;

// The classes are registered once, by the tests' start: a second
// registration fails as any that the platform refuses, and the start says so.
TEST(Win32Start, FailsWhenAWindowClassCannotBeRegistered) {
    SetLastError(0);
    EXPECT_FALSE(view_win32::initialise(GetModuleHandleW(nullptr), 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(Win32WindowTest, FrameHasTheTitleTheClientAreaAndNoMaximiseButton) {
    EXPECT_EQ(desktop::utf8(desktop::text(window().handle())), "Tavolin");
    RECT client{};
    GetClientRect(window().handle(), &client);
    const view_win32::Metrics& metrics = window().metrics();
    EXPECT_EQ(client.right, metrics.scaled(226));
    EXPECT_EQ(client.bottom, metrics.scaled(402));
    const LONG_PTR style = GetWindowLongPtrW(window().handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // The program's icon, from its resources, in both sizes.
    EXPECT_NE(GetClassLongPtrW(window().handle(), GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(window().handle(), GCLP_HICONSM), 0);
    // The platform's rows of tabs.
    EXPECT_TRUE(GetWindowLongPtrW(hwnd(form().PageControl1), GWL_STYLE) & TCS_MULTILINE);
    EXPECT_GT(SendMessageW(hwnd(form().PageControl1), TCM_GETROWCOUNT, 0, 0), 1);
}

// Ctrl+Tab steps the pages from inside the page control only; with the
// focus in the quartz input the quartz page comes by a choice that leaves the
// focus where it is, an assistive tool's (the tab control's own selection),
// and disables the input: the keyboard goes on at the tab row instead of
// nowhere.
TEST_F(Win32WindowTest, TheFocusLeavesAControlThatBecomesDisabled) {
    goToPage(form().TabSheet2);
    click(form().EditQuartz);
    ASSERT_EQ(focusedName(), "EditQuartz");
    press(VK_TAB, {VK_CONTROL});
    EXPECT_EQ(visiblePage(), &form().TabSheet2);
    EXPECT_EQ(focusedName(), "EditQuartz");
    SendMessageW(hwnd(form().PageControl1), TCM_SETCURFOCUS, 2, 0);
    pump();
    ASSERT_EQ(visiblePage(), &form().TabSheetCalcQuartz);
    EXPECT_EQ(focusedName(), "PageControl1");
    press(VK_TAB);
    EXPECT_EQ(focusedName(), "EditQuartzDesiredBaud");
}

// Its arrow keys and typing are cases of the view contract.
TEST_F(Win32WindowTest, TheCommonValuesListIsAsWideAsItsLongestEntry) {
    goToPage(form().TabSheet1);
    click(form().ComboCommon);
    ASSERT_EQ(focusedName(), "ComboCommon");
    // The list is as wide as its longest entry, wider than the box.
    RECT box{};
    GetWindowRect(hwnd(form().ComboCommon), &box);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    GetComboBoxInfo(hwnd(form().ComboCommon), &info);
    RECT list{};
    GetWindowRect(info.hwndList, &list);
    EXPECT_GT(list.right - list.left, box.right - box.left);
}

// Choosing from the open list the entry the box shows already is a pick too:
// the quartz input takes it again.
TEST_F(Win32WindowTest, PickingTheEntryChosenAlreadyCopiesItAgain) {
    goToPage(form().TabSheet1);
    click(form().ComboCommon);
    press(VK_DOWN);
    ASSERT_EQ(form().EditQuartz.Text(), "0.032768");
    retype(form().EditQuartz, L"12");
    ASSERT_EQ(form().EditQuartz.Text(), "12");
    click(form().ComboCommon);
    press(VK_F4);
    press(VK_RETURN);
    EXPECT_EQ(form().ComboCommon.ItemIndex(), 0);
    EXPECT_EQ(form().EditQuartz.Text(), "0.032768");
    EXPECT_EQ(shown(form().EditQuartz), "0.032768");
}

// The visible top-level windows of this thread of a class.
struct ClassWindows {
    const wchar_t* name;
    std::vector<HWND> found;
};

BOOL CALLBACK collectOfClass(HWND hwnd, LPARAM data) {
    auto* windows = reinterpret_cast<ClassWindows*>(data);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (lstrcmpiW(name, windows->name) == 0 && IsWindowVisible(hwnd))
        windows->found.push_back(hwnd);
    return TRUE;
}

std::vector<HWND> visibleTooltips() {
    ClassWindows tips{TOOLTIPS_CLASSW, {}};
    EnumThreadWindows(GetCurrentThreadId(), collectOfClass, reinterpret_cast<LPARAM>(&tips));
    return tips.found;
}

// Where the edit window draws the first character, and the room it draws in.
int leftOfFirstCharacter(HWND edit) {
    return static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)));
}
RECT textAreaOf(HWND edit) {
    RECT area{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return area;
}

// The topmost row of the rightmost column that holds ink (a pixel other than
// the field's background) in the text area, or -1 when there is none.
std::pair<int, int> rightmostInk(HWND edit) {
    const RECT area = textAreaOf(edit);
    HDC dc = GetDC(edit);
    const COLORREF background = GetPixel(dc, area.left, area.top);
    std::pair<int, int> ink{-1, -1};
    for (int x = area.right - 1; x >= area.left && ink.first < 0; --x)
        for (int y = area.top; y < area.bottom; ++y)
            if (GetPixel(dc, x, y) != background) {
                ink = {x, y};
                break;
            }
    ReleaseDC(edit, dc);
    return ink;
}

// At 100 MHz and 300 baud the Mode 0 deviation is "2777677.78%", wider than
// its field. Tabbing through it selects it and scrolls its end into view;
// once the focus has left, it shows from its first character again, an
// ellipsis marks where it is cut, and the whole text is its tooltip and what
// assistive tools read as its value. The model's text stays.
TEST_F(Win32WindowTest, AFieldWithoutTheFocusShowsItsTextFromTheStartMarkedWhereCut) {
    goToPage(form().TabSheet2);
    retype(form().EditQuartz, L"100");
    retype(form().EditDesiredBaud, L"300");
    const toolkit::TEdit& deviation = form().EditParmMode0Deviation;
    ASSERT_EQ(deviation.Text(), "2777677.78%");
    press(VK_TAB);
    press(VK_TAB);
    ASSERT_EQ(focusedName(), "EditParmMode0Deviation");
    HWND edit = hwnd(deviation);
    const RECT area = textAreaOf(edit);
    ASSERT_LT(leftOfFirstCharacter(edit), area.left) << "the focus shows the end";
    press(VK_TAB);
    UpdateWindow(edit);
    pump();
    EXPECT_EQ(leftOfFirstCharacter(edit), area.left);
    EXPECT_EQ(shown(deviation), "2777677.78%");
    EXPECT_EQ(deviation.Text(), "2777677.78%");
    // The last ink is an ellipsis's dot on the text's line, low in the line,
    // not a clipped digit or "%".
    const auto [inkX, inkTop] = rightmostInk(edit);
    ASSERT_GE(inkX, 0);
    EXPECT_GT(inkTop, (area.top + area.bottom) / 2) << "at " << inkX;
    // A text that fits has neither mark nor tooltip.
    const auto [shortX, shortTop] = rightmostInk(hwnd(form().EditParmMode1TLTH));
    EXPECT_LT(shortTop, (area.top + area.bottom) / 2) << "at " << shortX;

    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible* accessible = nullptr;
    ASSERT_TRUE(SUCCEEDED(AccessibleObjectFromWindow(edit, static_cast<DWORD>(OBJID_CLIENT),
                                                     __uuidof(IAccessible),
                                                     reinterpret_cast<void**>(&accessible))));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR value = nullptr;
    EXPECT_TRUE(SUCCEEDED(accessible->get_accValue(self, &value)));
    EXPECT_EQ(desktop::utf8(value == nullptr ? L"" : value), "2777677.78%");
    SysFreeString(value);
    accessible->Release();
    CoUninitialize();

    desktop::moveTo(desktop::centre(hwnd(form().EditParmMode1TLTH)));
    pump(1000ms);
    EXPECT_TRUE(visibleTooltips().empty());
    desktop::moveTo(desktop::centre(edit));
    ASSERT_TRUE(pumpUntil([] { return !visibleTooltips().empty(); }));
    EXPECT_EQ(desktop::utf8(desktop::text(visibleTooltips().front())), "2777677.78%");
}

// Another program's window takes the focus and the user comes back by a
// click on the title bar: the quartz field's caret and selection are where
// the user left them, the ends the right way round, and typing goes on there.
TEST_F(Win32WindowTest, AFieldKeepsItsCaretAndSelectionWhileAnotherWindowIsActive) {
    // A static window answers the mouse only with SS_NOTIFY.
    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_POPUP | WS_BORDER | SS_NOTIFY,
                                 600, 100, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ShowWindow(other, SW_SHOWNOACTIVATE);
    const auto awayAndBack = [&] {
        desktop::click(desktop::centre(other));
        ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == other; }));
        RECT frame{};
        GetWindowRect(window().handle(), &frame);
        desktop::click({(frame.left + frame.right) / 2, frame.top + GetSystemMetrics(SM_CYFRAME) +
                                                            GetSystemMetrics(SM_CYCAPTION) / 2});
        ASSERT_TRUE(pumpUntil([&] { return GetForegroundWindow() == window().handle(); }));
        pump();
        ASSERT_EQ(focusedName(), "EditQuartz");
    };
    const auto selection = [&] {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(hwnd(form().EditQuartz), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return std::pair<DWORD, DWORD>{start, end};
    };
    goToPage(form().TabSheet1);
    retype(form().EditQuartz, L"12");
    awayAndBack();
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{2, 2}));
    type(L"3");
    EXPECT_EQ(form().EditQuartz.Text(), "123");
    EXPECT_EQ(shown(form().EditBaudBaudrate), "320,313");
    // "123" with "2" selected from the right: the caret stands before it.
    press(VK_END);
    press(VK_LEFT);
    press(VK_LEFT, {VK_SHIFT});
    awayAndBack();
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{1, 2}));
    press(VK_LEFT, {VK_SHIFT});
    EXPECT_EQ(selection(), (std::pair<DWORD, DWORD>{0, 2}));
    type(L"4");
    EXPECT_EQ(form().EditQuartz.Text(), "43");
    DestroyWindow(other);
}

// Ctrl+Tab into a page whose first control is a field selects its text, as
// Tab does: typing replaces it.
TEST_F(Win32WindowTest, CtrlTabIntoAFieldSelectsItsTextAsTabDoes) {
    goToPage(form().TabSheet2);
    click(form().EditDesiredBaud);
    press(VK_TAB, {VK_CONTROL});
    ASSERT_EQ(focusedName(), "EditQuartzDesiredBaud");
    type(L"5");
    EXPECT_EQ(shown(form().EditQuartzDesiredBaud), "5");
    EXPECT_EQ(form().EditQuartzDesiredBaud.Text(), "5");
}

// After a pick from the open list, Tab onward leaves the box looking as a box
// without the focus: no text highlighted, the button not held down.
TEST_F(Win32WindowTest, APickThenTabLeavesTheCommonValuesBoxWithoutTheFocusLook) {
    goToPage(form().TabSheet1);
    click(form().ComboCommon);
    press(VK_F4);
    press(VK_DOWN);
    press(VK_RETURN);
    ASSERT_EQ(form().EditQuartz.Text(), "0.032768");
    press(VK_TAB);
    ASSERT_EQ(focusedName(), "PageControl1");
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(hwnd(form().ComboCommon), &info));
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(info.hwndItem, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);
    EXPECT_EQ(info.stateButton & STATE_SYSTEM_PRESSED, 0u);
}

// The field's line sits in the middle of its box; a click above or below
// the line, inside the border, is a click in the field all the same.
TEST_F(Win32WindowTest, AClickAboveOrBelowAFieldsLineGoesToTheField) {
    const toolkit::TEdit& field = form().EditQuartzDesiredBaud;
    RECT box{};
    GetWindowRect(hwnd(field), &box);
    const int edge = GetSystemMetrics(SM_CYEDGE);
    for (int y : {box.top + edge, box.bottom - edge - 1}) {
        click(form().StringGridQuartzMode1);
        ASSERT_NE(focused(), &field);
        desktop::click({(box.left + box.right) / 2, y});
        pump();
        EXPECT_EQ(focusedName(), field.Name()) << "at " << y - box.top;
    }
}

// A read-only result keeps the colours of a field; a disabled field takes
// the window's.
TEST_F(Win32WindowTest, ReadOnlyResultsKeepTheColoursOfAField) {
    for (const auto& [field, fieldColours] :
         {std::pair{&form().EditQuartzMode0Freq, true}, std::pair{&form().EditQuartz, false}}) {
        HWND edit = hwnd(*field);
        HDC dc = GetDC(edit);
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(edit), WM_CTLCOLORSTATIC,
                                                                 reinterpret_cast<WPARAM>(dc),
                                                                 reinterpret_cast<LPARAM>(edit)));
        EXPECT_EQ(brush == GetSysColorBrush(COLOR_WINDOW), fieldColours) << field->Name();
        ReleaseDC(edit, dc);
    }
}

// The fields of a page not on show get the texts that changed meanwhile as
// their page is shown again.
TEST_F(Win32WindowTest, APageShownAgainShowsTheTextsThatChangedWhileItWasHidden) {
    goToPage(form().TabSheet1);
    goToPage(form().TabSheet2);
    click(form().EditQuartz);
    press(VK_HOME);
    type(L"2");
    ASSERT_EQ(form().EditQuartz.Text(), "211.0592");
    // Ctrl+Tab changes the page from a field on the page.
    click(form().EditDesiredBaud);
    goToPage(form().TabSheet1);
    for (const toolkit::TEdit* field : {&form().EditBaudTLTH, &form().EditBaudBaudrate})
        EXPECT_EQ(shown(*field), field->Text()) << field->Name();
    goToPage(form().TabSheet2);
    for (const toolkit::TEdit* field :
         {&form().EditParmMode0ReachedBaud, &form().EditParmMode1ReachedBaud,
          &form().EditParmMode2ReachedBaud, &form().EditParmMode2Deviation})
        EXPECT_EQ(shown(*field), field->Text()) << field->Name();
}

TEST_F(Win32WindowTest, ChoosingATableRowMakesItsFrequencyTheQuartzInput) {
    const toolkit::TStringGrid& grid = form().StringGridQuartzMode1;
    HWND table = hwnd(grid);
    const view_win32::Metrics& metrics = window().metrics();
    const int step = metrics.scaled(grid.DefaultRowHeight) + grid.GridLineWidth;
    int x = 0;
    for (int col = 0; col < 2; ++col)
        x += metrics.scaled(grid.colWidth(col)) + grid.GridLineWidth;
    // The third data row, in the frequency column.
    POINT point{x + 10, 3 * step + step / 2};
    ClientToScreen(table, &point);
    desktop::click(point);
    pump();
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(focusedName(), "StringGridQuartzMode1");
    const std::string frequency = form().EditQuartz.Text();
    EXPECT_EQ(grid.Cells(2, 3).rfind(frequency, 0), 0u) << frequency;
    EXPECT_EQ(shown(form().EditQuartz), frequency);
    // The keys and the wheel move the current row; the view follows.
    press(VK_DOWN);
    EXPECT_EQ(grid.Row(), 4);
    press(VK_END, {VK_CONTROL});
    EXPECT_EQ(grid.Row(), grid.RowCount() - 1);
    EXPECT_EQ(shown(form().EditQuartz), form().EditQuartz.Text());
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_POS | SIF_PAGE | SIF_RANGE;
    GetScrollInfo(table, SB_VERT, &info);
    EXPECT_EQ(info.nPos + static_cast<int>(info.nPage), info.nMax + 1);
    // The last row at the bottom, with no room below it for another: the
    // rows shown are all that fit.
    RECT client{};
    GetClientRect(table, &client);
    EXPECT_GT((grid.FixedRows + static_cast<int>(info.nPage) + 1) * step,
              client.bottom + grid.GridLineWidth);
    desktop::wheel(desktop::centre(table), WHEEL_DELTA);
    pump();
    EXPECT_EQ(grid.Row(), grid.RowCount() - 2);
    const int before = grid.Row();
    press(VK_PRIOR);
    EXPECT_EQ(grid.Row(), before - grid.pageHeight());
}

// What the report says, and that the texts typed stay, is a case of the view
// contract; here, the box's icon and its OK button under the mouse.
TEST_F(Win32WindowTest, AFaultIsReportedInAStopBoxThatClosesWithOk) {
    goToPage(form().TabSheet1);
    click(form().ComboCommon);
    bool stopIcon = false;
    guard_.expect([&](HWND box) {
        // The message box's icon control.
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
            if (icon != nullptr && icon == LoadIconW(nullptr, IDI_HAND)) stopIcon = true;
        }
        desktop::click(desktop::centre(GetDlgItem(box, IDOK)));
    });
    // A quartz frequency of 1e40 MHz: the parameters page rounds a value
    // beyond any 64-bit integer, at the last keystroke.
    type(L"1e40");
    ASSERT_TRUE(pumpUntil([&] { return guard_.allSeen(); }));
    pump(100ms);
    EXPECT_TRUE(stopIcon);
    // The window takes input again.
    EXPECT_TRUE(pumpUntil([&] { return IsWindowEnabled(window().handle()) != FALSE; }));
}

// On a monitor of another resolution the font follows it, and every place,
// size and the client area grow by the ratio of its text height to 13.
TEST_F(Win32WindowTest, ADpiChangeScalesTheFontThePlacesAndTheClientArea) {
    for (int dpi : {144, 96}) {
        RECT suggested{40, 40, 400, 800};
        SendMessageW(window().handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        pump();
        const view_win32::Metrics& metrics = window().metrics();
        EXPECT_EQ(metrics.dpi(), dpi);
        EXPECT_GT(metrics.textHeight(), dpi == 96 ? 0 : 13);
        RECT client{};
        GetClientRect(window().handle(), &client);
        EXPECT_EQ(client.right, metrics.scaled(226)) << dpi;
        EXPECT_EQ(client.bottom, metrics.scaled(402)) << dpi;
        RECT edit{};
        GetWindowRect(hwnd(form().EditQuartz), &edit);
        MapWindowPoints(nullptr, window().handle(), reinterpret_cast<POINT*>(&edit), 2);
        EXPECT_EQ(edit.left, metrics.scaled(96)) << dpi;
        EXPECT_EQ(edit.right - edit.left, metrics.scaled(57)) << dpi;
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(hwnd(form().EditQuartz), WM_GETFONT, 0, 0)),
                  metrics.font())
            << dpi;
        // The columns fit beside the vertical bar: the last one gives way.
        SCROLLBARINFO bar{};
        bar.cbSize = sizeof(bar);
        ASSERT_TRUE(GetScrollBarInfo(hwnd(form().StringGridQuartzMode1), OBJID_HSCROLL, &bar));
        EXPECT_NE(bar.rgstate[0] & STATE_SYSTEM_INVISIBLE, 0u) << dpi;
    }
}

// At every resolution the table shows whole rows only: below the last whole
// row it is empty, no sliver of the next one.
TEST_F(Win32WindowTest, TheTableShowsWholeRowsOnlyAtEveryResolution) {
    for (int dpi : {120, 144, 192, 96}) {
        RECT suggested{40, 40, 400, 800};
        SendMessageW(window().handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        pump();
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        expectWholeRowsOnly();
    }
}

// What assistive tools read as a window's name (Active Accessibility).
std::wstring accessibleNameOf(HWND hwnd) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))))
        return L"(none)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::wstring result = L"(none)";
    if (SUCCEEDED(accessible->get_accName(self, &name)) && name != nullptr) {
        result = name;
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

// Assistive tools read each field's name through the platform's interface
// (Active Accessibility): its group and its label, not the label alone the
// platform's own rule would give it. The names of every control are a case
// of the view contract.
TEST_F(Win32WindowTest, FieldsHaveTheNamesOfTheirGroupsAndLabels) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (const auto& [field, name] :
         {std::pair{&form().EditQuartzMode0Freq, L"Mode 0 Quartz frequency"},
          std::pair{&form().EditQuartzDesiredBaud, L"Desired Baud rate"},
          std::pair{&form().EditQuartzMode2SMOD1, L"Mode 2 SMOD = 1"}}) {
        EXPECT_EQ(desktop::utf8(accessibleNameOf(hwnd(*field))), desktop::utf8(name))
            << field->Name();
    }
    CoUninitialize();
}

// What assistive tools read as a window's role.
long accessibleRoleOf(HWND hwnd) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible))))
        return -1;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    long result = -1;
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) result = role.lVal;
    accessible->Release();
    return result;
}

// The mode buttons are radio buttons to assistive tools, the SMOD boxes check
// boxes, each named as the form names it, a check box with its group.
TEST_F(Win32WindowTest, ChecksAndRadiosHaveTheirRolesAndNames) {
    goToPage(form().TabSheet1);
    goToPage(form().TabSheet2);
    using Expected = std::tuple<const toolkit::TControl*, long, const wchar_t*>;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    for (const auto& [button, role, name] :
         {Expected{&form().RadioButtonBaudMode0, ROLE_SYSTEM_RADIOBUTTON, L"Mode 0"},
          Expected{&form().RadioButtonBaudMode1, ROLE_SYSTEM_RADIOBUTTON, L"Mode 1 / 3"},
          Expected{&form().CheckBoxBaudSMOD, ROLE_SYSTEM_CHECKBUTTON, L"Parameters SMOD"},
          Expected{&form().CheckBoxParmMode1SMOD, ROLE_SYSTEM_CHECKBUTTON, L"Modes 1 & 3 SMOD"}}) {
        EXPECT_EQ(accessibleRoleOf(hwnd(*button)), role) << button->Name();
        EXPECT_EQ(desktop::utf8(accessibleNameOf(hwnd(*button))), desktop::utf8(name))
            << button->Name();
    }
    CoUninitialize();
}

// Started minimised, the window shows only its taskbar button: the first
// showing, and with it the quartz page's first computing, waits for the
// restore.
TEST(Win32StartTest, StartedMinimisedTheFirstShowingWaitsForTheRestore) {
    ModalGuard guard(GetCurrentThreadId());
    form::Program program;
    view_win32::Window window(program.form(), GetModuleHandleW(nullptr));
    const auto run = [&](MSG& m) { return window.translate(m); };
    window.showAsRequested(SW_SHOWMINNOACTIVE);
    desktop::pump(run, 200ms);
    EXPECT_TRUE(IsIconic(window.handle()));
    EXPECT_FALSE(program.form().Showing());
    EXPECT_EQ(program.form().EditQuartzMode0Freq.Text(), "");
    ShowWindow(window.handle(), SW_RESTORE);
    EXPECT_TRUE(desktop::pumpUntil(run, [&] { return program.form().Showing(); }));
    desktop::pump(run, 100ms);
    EXPECT_EQ(desktop::utf8(desktop::text(window.handleFor(program.form().EditQuartzMode0Freq))),
              "0.1152");
    EXPECT_FALSE(IsWindowEnabled(window.handleFor(program.form().EditQuartz)));
    // Minimising and restoring again runs nothing more.
    ShowWindow(window.handle(), SW_MINIMIZE);
    ShowWindow(window.handle(), SW_RESTORE);
    desktop::pump(run, 100ms);
    EXPECT_EQ(program.form().PageControl1.ActivePage(), &program.form().TabSheetCalcQuartz);
    EXPECT_TRUE(guard.unexpected().empty());
}

// The visible window of a process.
struct FoundWindow {
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK findWindowOf(HWND hwnd, LPARAM data) {
    auto* found = reinterpret_cast<FoundWindow*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    if (owner == found->process && IsWindowVisible(hwnd)) {
        found->window = hwnd;
        return FALSE;
    }
    return TRUE;
}

struct EditTexts {
    std::vector<std::string> texts;
};

BOOL CALLBACK collectEditText(HWND child, LPARAM data) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Edit") == 0)
        reinterpret_cast<EditTexts*>(data)->texts.push_back(desktop::utf8(desktop::text(child)));
    return TRUE;
}

// The program itself: it starts on the quartz page and ends with exit code 0
// when its window is closed.
TEST(Win32ProgramTest, ClosingTheWindowEndsTheProgramWithExitCodeZero) {
    std::wstring path = L"" TAVOLIN_PROGRAM;
    if (!path.empty() && path.front() == L'/') {
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        path = L"Z:" + path;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + path + L"\"";
    ASSERT_TRUE(CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, nullptr, &startup, &process))
        << GetLastError();
    FoundWindow found{process.dwProcessId};
    const bool appeared = desktop::pumpUntil(
        {},
        [&] {
            EnumWindows(findWindowOf, reinterpret_cast<LPARAM>(&found));
            return found.window != nullptr;
        },
        20s);
    if (appeared) {
        EXPECT_EQ(desktop::utf8(desktop::text(found.window)), "Tavolin");
        // The quartz input shows the start value.
        EditTexts edits;
        EnumChildWindows(found.window, collectEditText, reinterpret_cast<LPARAM>(&edits));
        EXPECT_NE(std::find(edits.texts.begin(), edits.texts.end(), "11.0592"), edits.texts.end());
        // The close command, as the close button and Alt+F4 give it.
        PostMessageW(found.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(appeared);
    const DWORD waited = WaitForSingleObject(process.hProcess, 20000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    EXPECT_EQ(waited, WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

}  // namespace
