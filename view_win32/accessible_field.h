#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "view_win32/accessibility_libraries.h"
#include "view_win32/subclass.h"

namespace view_win32 {

// What assistive tools read for a field, where the platform's annotation
// service is missing (wine has none): the field's window answers
// WM_GETOBJECT with the platform's own object for it, its name and, where
// given, its role replaced by the field's.
class AccessibleField : public Subclass {
public:
    explicit AccessibleField(AccessibilityLibraries& libraries) : libraries_(libraries) {}

    // `role` 0 keeps the platform's role.
    void attach(HWND field, std::wstring name, long role);

private:
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    AccessibilityLibraries& libraries_;
    std::wstring name_;
    long role_ = 0;
};

}  // namespace view_win32
