#pragma once

#include <type_traits>

#include "toolkit/buttons.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/page_control.h"
#include "toolkit/string_grid.h"

namespace toolkit {

// The kind of control each class stands for, one line a class, so a downcast
// after a switch on kind() is checked against the same table. A class not
// named here has no kind to check against and does not compile.
template <class T>
struct KindOf;
template <ControlKind K>
struct Kind {
    static constexpr ControlKind value = K;
};
// clang-format off
template <> struct KindOf<TForm> : Kind<ControlKind::Form> {};
template <> struct KindOf<TLabel> : Kind<ControlKind::Label> {};
template <> struct KindOf<TEdit> : Kind<ControlKind::Edit> {};
template <> struct KindOf<TComboBox> : Kind<ControlKind::ComboBox> {};
template <> struct KindOf<TCheckBox> : Kind<ControlKind::CheckBox> {};
template <> struct KindOf<TRadioButton> : Kind<ControlKind::RadioButton> {};
template <> struct KindOf<TGroupBox> : Kind<ControlKind::GroupBox> {};
template <> struct KindOf<TPageControl> : Kind<ControlKind::PageControl> {};
template <> struct KindOf<TTabSheet> : Kind<ControlKind::TabSheet> {};
template <> struct KindOf<TStringGrid> : Kind<ControlKind::StringGrid> {};
// clang-format on

// Whether a control of this kind is a T: an edit box and a combo box are
// both text controls.
template <class T>
constexpr bool holdsKind(ControlKind kind) {
    if constexpr (std::is_same_v<T, TTextControl>) {
        return kind == ControlKind::Edit || kind == ControlKind::ComboBox;
    } else {
        return kind == KindOf<T>::value;
    }
}

// Ends the program with the control's name and the class asked for: a cast to
// the wrong class is a fault of the program, never of the user's input.
[[noreturn]] void wrongControlKind(const TControl& control, const char* wanted);

// The control as the class its kind says it is; checked in every build, as
// the check is one compare and the cast it guards would otherwise be undefined.
template <class T>
T& controlCast(TControl& control) {
    if (!holdsKind<T>(control.kind())) wrongControlKind(control, __PRETTY_FUNCTION__);
    return static_cast<T&>(control);
}

template <class T>
const T& controlCast(const TControl& control) {
    if (!holdsKind<T>(control.kind())) wrongControlKind(control, __PRETTY_FUNCTION__);
    return static_cast<const T&>(control);
}

// The control as T, or nullptr when its kind is another.
template <class T>
T* controlCastIf(TControl* control) {
    return control != nullptr && holdsKind<T>(control->kind()) ? static_cast<T*>(control) : nullptr;
}

}  // namespace toolkit
