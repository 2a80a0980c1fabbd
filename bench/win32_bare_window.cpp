// The yardstick for the Windows program's start-up: a bare Win32 window of
// the main window's size holding one label, started the way the program
// starts its own.
#include <windows.h>

namespace {

// Closing the window reaches DefWindowProcW, which destroys it; the resulting WM_DESTROY posts the
// quit message that ends the loop in WinMain.
LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.lpfnWndProc = procedure;
    type.hInstance = instance;
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // A system colour index goes into a class brush plus one, so that index zero is not taken for
    // no brush.
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"BareWindow";
    RegisterClassExW(&type);
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 226, 402};
    // Grows the 226 by 402 client area to the outer size, since CreateWindowExW counts caption and
    // borders.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"BareWindow", L"Tavolin", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
    // The label is made and given its font before ShowWindow, so the first frame already holds it.
    HWND label = CreateWindowExW(0, L"STATIC", L"Quartz frequency:", WS_CHILD | WS_VISIBLE, 8, 8,
                                 84, 13, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    ShowWindow(window, showCommand);
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on failure; both stop the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
