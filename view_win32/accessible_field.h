#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace view_win32 {

// What assistive tools read for a field, where the platform's annotation
// service is missing (wine has none): the field's window answers
// WM_GETOBJECT with the platform's own object for it, its name and, where
// given, its role replaced by the field's.
class AccessibleField {
public:
    AccessibleField() = default;
    ~AccessibleField();
    AccessibleField(const AccessibleField&) = delete;
    AccessibleField& operator=(const AccessibleField&) = delete;

    // `role` 0 keeps the platform's role.
    void attach(HWND field, std::wstring name, long role);

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND field_ = nullptr;
    std::wstring name_;
    long role_ = 0;
};

}  // namespace view_win32
