#pragma once

namespace view_support {

// A page control's tabs in the form's design units, as the platform's tab
// control draws them: the room on each side of a caption, the height a tab
// has beyond its text, and the inset of a page inside the page frame.
inline constexpr int tabPadding = 4;
inline constexpr int tabExtraHeight = 6;
inline constexpr int pageInset = 4;

}  // namespace view_support
