/*
 * Makes the native windows of a label and a group box, caption included, inside a Writing scope,
 * so that notifications sent during creation are not the user's.
 */
#include "view_win32/captions.h"

#include "view_win32/text.h"

namespace view_win32 {

Label::Label(toolkit::TLabel& label, const Site& site) : NativeControl(label, site) {
    const Writing::Scope writing(writing_);
    create(site, L"STATIC", childStyle() | SS_LEFTNOWORDWRAP, 0, widen(label.Caption));
}

GroupBox::GroupBox(toolkit::TGroupBox& group, const Site& site) : NativeControl(group, site) {
    const Writing::Scope writing(writing_);
    create(site, L"BUTTON", childStyle() | BS_GROUPBOX | WS_GROUP, 0, widen(group.Caption));
}

}  // namespace view_win32
