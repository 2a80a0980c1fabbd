// setup_driver: Tavolin's installer and uninstaller used as a person would,
// with a bounded wait at every step so that a box nobody expected fails the
// test instead of hanging it.
//
//   setup_driver start PROGRAM MUTEX
//       starts a copy of Tavolin, waits for its window and checks that the
//       copy holds the mutex MUTEX; the copy is left running.
//   setup_driver close MUTEX
//       closes every Tavolin window as the user would, waits for the
//       programs to end and checks that MUTEX is gone with them.
//   setup_driver run ANSWER [--picture BMP] [--hold FILE] COMMAND [ARGUMENT...]
//       runs an installer or an uninstaller. Its box that asks for Tavolin
//       to be closed (Retry and Cancel) is answered by ANSWER: none (no such
//       box may come), cancel, or retry (after closing every Tavolin window
//       and letting go of FILE; the box may not come again). Each page of the
//       wizard is left by its default button, the finish page's box that
//       would start Tavolin unchecked first. With --picture, the finish page
//       must show the picture of the BMP file. With --hold, FILE is kept
//       open, so that it cannot be deleted, until the box is answered, as a
//       copy of Tavolin that holds no mutex would keep it. Ends with the
//       installer's exit code; with 100 when anything else came or nothing
//       came in time.
//
// Arguments of the form _?=FOLDER and /D=FOLDER are passed unquoted, as the
// installer reads them to the end of the line.

// windows.h first: the other headers need its types.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWindowWaitMs = 30000;
constexpr DWORD kRunWaitMs = 120000;
constexpr DWORD kPollMs = 50;
// How long a page's button must have been enabled before it is pressed: a
// page that moves on by itself (the installer's progress page) is gone by
// then, and the press does not fall on the next page unseen.
constexpr DWORD kPageSteadyMs = 1000;
// How long a page may take to follow its button before it is pressed again.
constexpr DWORD kPageWaitMs = 3000;
constexpr int kFailed = 100;
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kTavolinClass[] = L"TavolinForm";
// The text of a message box is the dialog item of this number.
constexpr int kBoxTextId = 0xFFFF;

std::wstring widen(const char* text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    if (length > 1) MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length);
    return wide;
}

std::string narrow(const std::wstring& text) {
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), length, nullptr, nullptr);
    return result;
}

std::wstring className(HWND window) {
    wchar_t name[64] = L"";
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring windowText(HWND window) {
    wchar_t text[1024] = L"";
    GetWindowTextW(window, text, 1024);
    return text;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "setup_driver: %s\n", what.c_str());
    return kFailed;
}

bool mutexExists(const std::wstring& name) {
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    if (mutex == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    CloseHandle(mutex);
    return true;
}

struct WindowSearch {
    DWORD process;
    std::vector<HWND> found;
};

BOOL CALLBACK addTopLevel(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if ((search->process == 0 || owner == search->process) && IsWindowVisible(window))
        search->found.push_back(window);
    return TRUE;
}

BOOL CALLBACK addChild(HWND child, LPARAM lParam) {
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(child);
    return TRUE;
}

// The visible top-level windows of a process, or of every process (0).
std::vector<HWND> topLevelWindows(DWORD process) {
    WindowSearch search{process, {}};
    EnumWindows(addTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(window, addChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

HANDLE start(const std::wstring& file, const std::wstring& parameters) {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) return nullptr;
    return info.hProcess;
}

int startTavolin(const std::wstring& program, const std::wstring& mutex) {
    HANDLE process = start(program, L"");
    if (process == nullptr) return fail("the program does not start");
    for (DWORD waited = 0; topLevelWindows(GetProcessId(process)).empty(); waited += kPollMs) {
        if (WaitForSingleObject(process, kPollMs) == WAIT_OBJECT_0)
            return fail("the program ended before it showed a window");
        if (waited > kWindowWaitMs) {
            TerminateProcess(process, 1);
            return fail("the program shows no window");
        }
    }
    const bool marked = mutexExists(mutex);
    std::printf("setup_driver: Tavolin runs as process %lu\n", GetProcessId(process));
    CloseHandle(process);
    if (!marked) return fail("the running program holds no mutex " + narrow(mutex));
    return 0;
}

// Closes every Tavolin window and waits for their programs to end.
bool closeTavolin() {
    std::vector<HANDLE> processes;
    for (HWND window : topLevelWindows(0)) {
        if (className(window) != kTavolinClass) continue;
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, id);
        if (process != nullptr) processes.push_back(process);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    bool ended = true;
    for (HANDLE process : processes) {
        if (WaitForSingleObject(process, kWindowWaitMs) != WAIT_OBJECT_0) ended = false;
        CloseHandle(process);
    }
    std::printf("setup_driver: closed %zu Tavolin window(s)\n", processes.size());
    return ended;
}

// The pixels of a bitmap as 24-bit rows from the bottom up, 4-byte aligned.
std::vector<unsigned char> pixels(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned char> bits(static_cast<std::size_t>((width * 3 + 3) / 4 * 4 * height));
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bits.data(), &info, DIB_RGB_COLORS) !=
        height)
        bits.clear();
    return bits;
}

// Whether the picture control shows the BMP file, loaded at the control's
// size the way the installer loads it: each colour channel within a few
// steps of the file's on average (the screen may hold colours less exactly).
bool showsPicture(HWND control, const std::wstring& file, std::string& why) {
    RECT place{};
    GetWindowRect(control, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    auto* expected = static_cast<HBITMAP>(
        LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE));
    if (expected == nullptr) {
        why = "cannot read " + narrow(file);
        return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP shot = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, shot);
    BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    SelectObject(memory, old);
    const std::vector<unsigned char> seen = pixels(memory, shot, width, height);
    const std::vector<unsigned char> wanted = pixels(memory, expected, width, height);
    DeleteObject(shot);
    DeleteObject(expected);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (seen.empty() || seen.size() != wanted.size()) {
        why = "the screen cannot be read";
        return false;
    }
    double difference = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        difference += std::abs(static_cast<int>(seen[i]) - static_cast<int>(wanted[i]));
    difference /= static_cast<double>(seen.size());
    why = std::to_string(width) + " x " + std::to_string(height) +
          ", mean difference per colour channel " + std::to_string(difference);
    return difference <= 4;
}

bool isVisibleButton(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    return button != nullptr && IsWindowVisible(button);
}

void press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

struct Run {
    std::string answer;
    std::wstring picture;
    HANDLE held = INVALID_HANDLE_VALUE;
    int prompts = 0;
    bool pictureChecked = false;
    std::string failure;
    HWND answeredBox = nullptr;
    HWND readyPage = nullptr;
    DWORD readyAt = 0;
    HWND leftPage = nullptr;
    DWORD leftAt = 0;
};

// A message box: the prompt is answered, anything else is a failure.
void handleBox(Run& run, HWND box) {
    if (box == run.answeredBox) return;
    const std::string text = narrow([&] {
        wchar_t buffer[1024] = L"";
        GetDlgItemTextW(box, kBoxTextId, buffer, 1024);
        return std::wstring(buffer);
    }());
    const bool prompt = isVisibleButton(box, IDRETRY) && isVisibleButton(box, IDCANCEL) &&
                        !isVisibleButton(box, IDABORT);
    if (!prompt) {
        run.failure = "a box came: \"" + text + "\"";
        return;
    }
    ++run.prompts;
    std::printf("setup_driver: the box \"%s\"\n", text.c_str());
    if (run.answer == "none" || run.prompts > 1) {
        run.failure = "the box came when Tavolin was not running";
        return;
    }
    if (run.answer == "retry") {
        if (run.held != INVALID_HANDLE_VALUE) CloseHandle(run.held);
        run.held = INVALID_HANDLE_VALUE;
        if (!closeTavolin()) {
            run.failure = "Tavolin does not end when its windows are closed";
            return;
        }
        press(box, IDRETRY);
    } else {
        press(box, IDCANCEL);
    }
    run.answeredBox = box;
}

// A page of the wizard: its default button once it is enabled.
void handleWizard(Run& run, HWND wizard, HWND page) {
    HWND next = GetDlgItem(wizard, IDOK);
    if (next == nullptr || !IsWindowVisible(next) || !IsWindowEnabled(next)) {
        run.readyPage = nullptr;
        return;
    }
    if (page != run.readyPage) {
        run.readyPage = page;
        run.readyAt = GetTickCount();
    }
    if (GetTickCount() - run.readyAt < kPageSteadyMs) return;
    if (page == run.leftPage && GetTickCount() - run.leftAt < kPageWaitMs) return;
    for (HWND child : descendants(page)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        const std::wstring kind = className(child);
        const DWORD type = style & BS_TYPEMASK;
        if (kind == L"Button" && (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) &&
            SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED)
            SendMessageW(child, BM_SETCHECK, BST_UNCHECKED, 0);
        if (kind == L"Static" && (style & SS_TYPEMASK) == SS_BITMAP && !run.picture.empty()) {
            std::string why;
            const bool shown = showsPicture(child, run.picture, why);
            std::printf("setup_driver: the page \"%s\" %s the picture (%s)\n",
                        narrow(windowText(wizard)).c_str(), shown ? "shows" : "does not show",
                        why.c_str());
            if (!shown) run.failure = "the finish page's picture is not " + narrow(run.picture);
            run.pictureChecked = true;
        }
    }
    if (!run.failure.empty()) return;
    press(wizard, IDOK);
    run.leftPage = page;
    run.leftAt = GetTickCount();
}

void handleWindows(Run& run, DWORD process) {
    for (HWND window : topLevelWindows(process)) {
        if (className(window) != kDialogClass) continue;
        HWND page = nullptr;
        for (HWND child : descendants(window))
            if (GetParent(child) == window && className(child) == kDialogClass) page = child;
        if (page != nullptr)
            handleWizard(run, window, page);
        else
            handleBox(run, window);
        if (!run.failure.empty()) return;
    }
}

// Everything the driver sees, when it gives up.
void listWindows(DWORD process) {
    for (HWND window : topLevelWindows(process)) {
        std::fprintf(stderr, "  window %s \"%s\"\n", narrow(className(window)).c_str(),
                     narrow(windowText(window)).c_str());
        for (HWND child : descendants(window))
            if (IsWindowVisible(child) && !windowText(child).empty())
                std::fprintf(stderr, "    %s \"%s\"\n", narrow(className(child)).c_str(),
                             narrow(windowText(child)).c_str());
    }
}

int runSetup(Run run, const std::wstring& command, const std::wstring& parameters) {
    HANDLE process = start(command, parameters);
    if (process == nullptr) return fail("cannot start " + narrow(command));
    const DWORD id = GetProcessId(process);
    DWORD waited = 0;
    while (WaitForSingleObject(process, kPollMs) == WAIT_TIMEOUT) {
        waited += kPollMs;
        handleWindows(run, id);
        if (run.failure.empty() && waited > kRunWaitMs) run.failure = "it does not end in time";
        if (!run.failure.empty()) {
            listWindows(id);
            TerminateProcess(process, kFailed);
            WaitForSingleObject(process, kWindowWaitMs);
            CloseHandle(process);
            return fail(narrow(command) + ": " + run.failure);
        }
    }
    DWORD code = kFailed;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (run.held != INVALID_HANDLE_VALUE) CloseHandle(run.held);
    std::printf("setup_driver: %s ended with exit code %lu after %d box(es)\n",
                narrow(command).c_str(), code, run.prompts);
    if (run.answer != "none" && run.prompts == 0)
        return fail("the box \"Tavolin is running\" did not come");
    if (!run.picture.empty() && code == 0 && !run.pictureChecked)
        return fail("no finish page with a picture came");
    return static_cast<int>(code);
}

// The installer's own arguments that it reads to the end of the line go
// unquoted; others are quoted when they hold a blank.
std::wstring commandLine(int count, char** arguments) {
    std::wstring line;
    for (int i = 0; i < count; ++i) {
        std::wstring argument = widen(arguments[i]);
        const bool toEnd = argument.rfind(L"_?=", 0) == 0 || argument.rfind(L"/D=", 0) == 0;
        if (!line.empty()) line += L' ';
        if (!toEnd && argument.find(L' ') != std::wstring::npos)
            line += L'"' + argument + L'"';
        else
            line += argument;
    }
    return line;
}

int usage() {
    std::fprintf(stderr,
                 "usage: setup_driver start PROGRAM MUTEX\n"
                 "       setup_driver close MUTEX\n"
                 "       setup_driver run none|cancel|retry [--picture BMP] [--hold FILE] COMMAND "
                 "[ARG...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string action = argv[1];
    if (action == "start" && argc == 4) return startTavolin(widen(argv[2]), widen(argv[3]));
    if (action == "close" && argc == 3) {
        if (!closeTavolin()) return fail("Tavolin does not end when its windows are closed");
        if (mutexExists(widen(argv[2]))) return fail("the mutex outlives the program");
        return 0;
    }
    if (action != "run" || argc < 4) return usage();
    Run run;
    run.answer = argv[2];
    if (run.answer != "none" && run.answer != "cancel" && run.answer != "retry") return usage();
    int at = 3;
    for (; at + 2 < argc && std::strncmp(argv[at], "--", 2) == 0; at += 2) {
        if (std::strcmp(argv[at], "--picture") == 0) {
            run.picture = widen(argv[at + 1]);
        } else if (std::strcmp(argv[at], "--hold") == 0) {
            run.held = CreateFileW(widen(argv[at + 1]).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
            if (run.held == INVALID_HANDLE_VALUE)
                return fail("cannot open " + std::string(argv[at + 1]));
        } else {
            return usage();
        }
    }
    return runSetup(run, widen(argv[at]), commandLine(argc - at - 1, argv + at + 1));
}
