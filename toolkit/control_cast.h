#pragma once

#include "toolkit/buttons.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/page_control.h"
#include "toolkit/string_grid.h"

namespace toolkit {

// The kinds of control a class stands for. A class is named here once, so a
// downcast after a switch on kind() is checked against the same table.
template <class T>
constexpr bool holdsKind(ControlKind kind) = delete;
template <>
constexpr bool holdsKind<TForm>(ControlKind kind) {
    return kind == ControlKind::Form;
}
template <>
constexpr bool holdsKind<TLabel>(ControlKind kind) {
    return kind == ControlKind::Label;
}
template <>
constexpr bool holdsKind<TEdit>(ControlKind kind) {
    return kind == ControlKind::Edit;
}
template <>
constexpr bool holdsKind<TComboBox>(ControlKind kind) {
    return kind == ControlKind::ComboBox;
}
template <>
constexpr bool holdsKind<TTextControl>(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::ComboBox;
}
template <>
constexpr bool holdsKind<TCheckBox>(ControlKind kind) {
    return kind == ControlKind::CheckBox;
}
template <>
constexpr bool holdsKind<TRadioButton>(ControlKind kind) {
    return kind == ControlKind::RadioButton;
}
template <>
constexpr bool holdsKind<TGroupBox>(ControlKind kind) {
    return kind == ControlKind::GroupBox;
}
template <>
constexpr bool holdsKind<TPageControl>(ControlKind kind) {
    return kind == ControlKind::PageControl;
}
template <>
constexpr bool holdsKind<TTabSheet>(ControlKind kind) {
    return kind == ControlKind::TabSheet;
}
template <>
constexpr bool holdsKind<TStringGrid>(ControlKind kind) {
    return kind == ControlKind::StringGrid;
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
