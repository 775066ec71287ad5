#include "gui/containers/animated_page_container.h"

namespace vantrel::gui {

void CAnimatedPageContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kLeft:
    case Command::kUp: StepFocus(Direction::kBackward, true); return;
    case Command::kRight:
    case Command::kDown:
    case Command::kTab: StepFocus(Direction::kForward, true); return;
    case Command::kFocusGained: RememberFocusedChild(); return view().UpdateFocusHighlight();
    // The list may have hung over the dim screen around the card.
    case Command::kPopupClosed: return view().SetNeedsRender();
    default: return;
  }
}

}  // namespace vantrel::gui
