#pragma once

#include <windows.h>

#include <oleacc.h>

namespace view_win32 {

// The functions of COM and of the accessibility libraries (ole32, oleacc,
// oleaut32) that the view calls, loaded at their first use rather than with
// the program: only assistive tools need them, and under wine loading the
// three with their own dependencies is a good part of the start. A library
// once loaded stays for the life of the process, as an object handed to an
// assistive tool may call into it after the window is gone.
class AccessibilityLibraries {
public:
    // Loads the libraries unless done already; false when one of them or
    // one of its functions is missing, and then on every call.
    bool load();

    decltype(&CoInitializeEx) coInitializeEx = nullptr;
    decltype(&CoUninitialize) coUninitialize = nullptr;
    decltype(&CoCreateInstance) coCreateInstance = nullptr;
    decltype(&CreateStdAccessibleObject) createStdAccessibleObject = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;

private:
    bool tried_ = false;
    bool loaded_ = false;
};

}  // namespace view_win32
