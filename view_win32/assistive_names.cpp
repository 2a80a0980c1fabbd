#include "view_win32/assistive_names.h"

#include <initguid.h>
#include <oleacc.h>

namespace view_win32 {

AssistiveNames::~AssistiveNames() {
    if (services_ != nullptr) services_->Release();
    if (comInitialised_) libraries_.coUninitialize();
}

// COM and the service, once, on the first field named.
bool AssistiveNames::start() {
    if (started_) return services_ != nullptr;
    started_ = true;
    if (!libraries_.load()) return false;
    const HRESULT com = libraries_.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comInitialised_ = SUCCEEDED(com);
    if (FAILED(com) && com != RPC_E_CHANGED_MODE) return false;
    void* services = nullptr;
    if (FAILED(libraries_.coCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_IAccPropServices, &services)))
        return false;
    services_ = static_cast<IAccPropServices*>(services);
    return true;
}

void AssistiveNames::name(HWND field, const std::wstring& name, const std::wstring& description,
                          long role) {
    if (name.empty() || annotate(field, name, description)) return;
    auto& self = selfNamed_[field];
    if (self == nullptr) self = std::make_unique<AccessibleField>(libraries_);
    self->attach(field, name, role);
}

bool AssistiveNames::annotate(HWND field, const std::wstring& name,
                              const std::wstring& description) {
    if (!start()) return false;
    if (FAILED(services_->SetHwndPropStr(field, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                         PROPID_ACC_NAME, name.c_str())))
        return false;
    if (!description.empty())
        services_->SetHwndPropStr(field, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                  PROPID_ACC_DESCRIPTION, description.c_str());
    // Success rests on the name alone; a refused description does not bring in the fallback.
    return true;
}

}  // namespace view_win32
