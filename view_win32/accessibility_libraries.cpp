#include "view_win32/accessibility_libraries.h"

namespace view_win32 {

namespace {

template <class Function>
bool find(HMODULE library, const char* name, Function& function) {
    if (library == nullptr) return false;
    // The address of an exported function, of the type its header declares.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

}  // namespace

bool AccessibilityLibraries::load() {
    if (tried_) return loaded_;
    tried_ = true;
    HMODULE ole = LoadLibraryW(L"ole32.dll");
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
    loaded_ = find(ole, "CoInitializeEx", coInitializeEx) &&
              find(ole, "CoUninitialize", coUninitialize) &&
              find(ole, "CoCreateInstance", coCreateInstance) &&
              find(oleacc, "CreateStdAccessibleObject", createStdAccessibleObject) &&
              find(oleacc, "LresultFromObject", lresultFromObject) &&
              find(oleaut, "SysAllocString", sysAllocString);
    return loaded_;
}

}  // namespace view_win32
