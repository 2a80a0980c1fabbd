// launch_and_close PATH: starts a program, or the program a shortcut names
// (in the shortcut's working folder), the way the shell does; waits for the
// program's first visible top-level window; closes it as the user would; and
// checks that the program then ends with exit code 0. A program that shows no
// window, or does not end after the close (a modal box in the way), fails
// within a bounded time instead of hanging.

// windows.h first: the shell's headers need its types.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr DWORD kWaitMs = 30000;

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) &&
        GetWindow(window, GW_OWNER) == nullptr) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

// The program and the working folder a shortcut names; empty if it names none.
bool resolveShortcut(const char* path, std::string& target, std::string& folder) {
    wchar_t widePath[MAX_PATH];
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0) return false;
    IShellLinkA* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&link))))
        return false;
    IPersistFile* file = nullptr;
    char buffer[MAX_PATH] = "";
    bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
              SUCCEEDED(file->Load(widePath, STGM_READ)) &&
              SUCCEEDED(link->GetPath(buffer, MAX_PATH, nullptr, 0)) && buffer[0] != '\0';
    target = buffer;
    buffer[0] = '\0';
    if (ok) link->GetWorkingDirectory(buffer, MAX_PATH);
    folder = buffer;
    if (file != nullptr) file->Release();
    link->Release();
    return ok;
}

int fail(const char* what, const char* path) {
    std::fprintf(stderr, "launch_and_close: %s: %s\n", path, what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: launch_and_close PROGRAM-OR-SHORTCUT\n");
        return 2;
    }
    const char* path = argv[1];
    std::string program = path;
    std::string folder;
    const std::size_t length = std::strlen(path);
    if (length > 4 && lstrcmpiA(path + length - 4, ".lnk") == 0) {
        CoInitialize(nullptr);
        if (!resolveShortcut(path, program, folder)) return fail("names no program", path);
    }
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = program.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info) || info.hProcess == nullptr) return fail("does not start", path);

    Search search{GetProcessId(info.hProcess), nullptr};
    for (DWORD waited = 0; search.window == nullptr; waited += 50) {
        if (WaitForSingleObject(info.hProcess, 50) == WAIT_OBJECT_0)
            return fail("ended before it showed a window", path);
        if (waited > kWaitMs) {
            TerminateProcess(info.hProcess, 1);
            return fail("shows no window", path);
        }
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
    }
    char title[256] = "";
    GetWindowTextA(search.window, title, sizeof title);

    PostMessageA(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, kWaitMs) != WAIT_OBJECT_0) {
        TerminateProcess(info.hProcess, 1);
        return fail("does not end when its window is closed", path);
    }
    DWORD code = 1;
    GetExitCodeProcess(info.hProcess, &code);
    CloseHandle(info.hProcess);
    if (code != 0) return fail("ends with an exit code other than 0", path);
    std::printf("%s: %s: window \"%s\" shown and closed, exit code 0\n", path, program.c_str(),
                title);
    return 0;
}
