#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "view_win32/accessibility_libraries.h"
#include "view_win32/accessible_field.h"

struct IAccPropServices;

namespace view_win32 {

// The names assistive tools read for the fields, through the platform's
// annotation service (Dynamic Annotation). Where the service is missing or
// refuses (wine has none), the field's window answers for itself
// (AccessibleField), with the role given as well.
class AssistiveNames {
public:
    AssistiveNames() = default;
    AssistiveNames(const AssistiveNames&) = delete;
    AssistiveNames& operator=(const AssistiveNames&) = delete;
    ~AssistiveNames();

    // `role` replaces the platform's where the window answers for itself; 0
    // keeps it.
    void name(HWND field, const std::wstring& name, const std::wstring& description, long role);

private:
    bool start();
    bool annotate(HWND field, const std::wstring& name, const std::wstring& description);

    AccessibilityLibraries libraries_;
    IAccPropServices* services_ = nullptr;
    bool started_ = false;
    bool comInitialised_ = false;
    std::unordered_map<HWND, std::unique_ptr<AccessibleField>> selfNamed_;
};

}  // namespace view_win32
