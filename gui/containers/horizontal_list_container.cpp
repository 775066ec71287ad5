#include "gui/containers/horizontal_list_container.h"

#include "gui/runtime/runtime.h"
#include "platform/scoped.h"

namespace vantrel::gui {

void CHorizontalListContainer::OnApplyProperties(const CScaledStyle& style) {
  CListContainer::OnApplyProperties(style);
  style.Read(prop::kActivateItemOnFocus, activate_on_focus_);
  style.Read(prop::kNoWrap, no_wrap_);
}

bool CHorizontalListContainer::OnKey(const KeyEvent& key) {
  switch (key.action) {
    case KeyAction::kLeft:
    case KeyAction::kUp: return Step(Direction::kBackward);
    case KeyAction::kRight:
    case KeyAction::kDown: return Step(Direction::kForward);
    case KeyAction::kHome:
      scroll_area().ScrollTo({}, CScrollArea::Motion::kAnimated);
      return Focus(runtime().focus().GetFocusCandidate(FocusCandidate::kFirstEnabled));
    case KeyAction::kEnd: return RevealAndFocus(runtime().focus().GetFocusCandidate(FocusCandidate::kLastEnabled));
    default: return false;
  }
}

void CHorizontalListContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kLeft: Step(Direction::kBackward); return;
    case Command::kRight: Step(Direction::kForward); return;
    case Command::kFocusGained: RememberFocusedChild(); return view().UpdateFocusHighlight();
    default: return view().BubbleCommand(command);
  }
}

bool CHorizontalListContainer::Step(Direction direction) {
  CView* target = FindNeighbour(direction);
  if (!target && no_wrap_) {
    if (direction == Direction::kBackward) LeaveLeft();
    return false;
  }
  if (!target) target = FindFromEdge(direction);
  if (!target || ItemOf(target) == view().GetFocusLink()) return false;
  RevealAndFocus(target);
  if (activate_on_focus_) target->Key(KeyAction::kSelect);
  return true;
}

void CHorizontalListContainer::LeaveLeft() {
  // A setup page hands Left straight back to its list.
  if (leaving_) return;
  const ScopedValue leaving(leaving_, true);
  view().BubbleCommand(Command::kLeft);
}

bool CHorizontalListContainer::RevealAndFocus(CView* target) {
  Reveal(target, runtime().ScaleX(spacing()));
  return Focus(target);
}

}  // namespace vantrel::gui
