#pragma once

#include <windows.h>

#include <string>

struct IAccPropServices;

namespace view_win32 {

// The names assistive tools read for the fields, through the platform's
// annotation service (Dynamic Annotation). Where the service is missing or
// refuses (wine has none), the platform names a field after the label
// before it, which the window places there for that.
class AssistiveNames {
public:
    AssistiveNames() = default;
    ~AssistiveNames();
    AssistiveNames(const AssistiveNames&) = delete;
    AssistiveNames& operator=(const AssistiveNames&) = delete;

    // False when the service cannot name the window.
    bool name(HWND field, const std::wstring& name, const std::wstring& description);

private:
    bool start();

    IAccPropServices* services_ = nullptr;
    bool started_ = false;
    bool comInitialised_ = false;
};

}  // namespace view_win32
