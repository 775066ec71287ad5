/*
 * Passes left and right on as keys to the first child that is a horizontal list, and reports the
 * focused control to the owner whenever the page gains the focus. Most other commands stop here.
 */
#include "gui/containers/setup_page_container.h"

#include "gui/containers/horizontal_list_container.h"

namespace vantrel::gui {

void CVantrelSetupPageContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kLeft: return SendKeyToTabs(KeyAction::kLeft);
    case Command::kRight: return SendKeyToTabs(KeyAction::kRight);
    case Command::kTab: return view().BubbleCommand(command);
    case Command::kFocusGained:
      RememberFocusedChild();
      view().UpdateFocusHighlight();
      return ReportFocusedControl();
    default: return;
  }
}

void CVantrelSetupPageContainer::SendKeyToTabs(KeyAction action) {
  for (CView& child : view().Children()) {
    if (!child.ControllerAs<CHorizontalListContainer>()) continue;
    child.Key(action);
    return;
  }
}

void CVantrelSetupPageContainer::ReportFocusedControl() {
  const CView* focused = view().GetFocusLink();
  // Only a link to a nested page is followed. The loop then descends until a view has no link, or
  // one that leads out of it.
  if (!focused || !focused->ControllerAs<CPageContainer>()) return;
  while (focused->GetFocusLink() && focused->GetFocusLink()->IsInside(*focused)) focused = focused->GetFocusLink();
  if (const CControl* control = ControlOf(focused)) Notify(on_focus_remembered, *control);
}

}  // namespace vantrel::gui
