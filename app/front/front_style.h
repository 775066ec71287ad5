// The look that the front page and the two boot pages share.
#pragma once

#include "app/core/page.h"

namespace vantrel::app {

inline constexpr int kFrontMargin = 10 * gui::theme::kGrid;
inline constexpr int kFrontWidth = 1024 - 2 * kFrontMargin;

// A large title, a line that says how the page is used, and the maker's notice at the bottom.
void AddFrontHeading(Page& page, EFI_STRING_ID title, EFI_STRING_ID hint);

// `place` is in layout pixels, within the button.
void AddIcon(gui::CButtonControl& button, gui::Picture picture, Rect place);

}  // namespace vantrel::app
