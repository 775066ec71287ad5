#include "gui/containers/page_container.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

constexpr uint32_t kTransitionMilliseconds = 400;

// Whether up or down, which these modes never use themselves, goes to the enclosing container.
bool Leaves(PageNavigation navigation, Command vertical) {
  const PageNavigation one_way =
      vertical == Command::kUp ? PageNavigation::kWrapLeaveUp : PageNavigation::kWrapLeaveDown;
  return navigation == one_way || navigation == PageNavigation::kWrapLeaveUpDown;
}

bool Wraps(PageNavigation navigation) {
  return navigation != PageNavigation::kLeaveAtEnds && navigation != PageNavigation::kRow &&
         navigation != PageNavigation::kClosedRow;
}

}  // namespace

CPageContainer::CPageContainer(CView& view)
    : CControl(view),
      timer_(view, [this] { Notify(on_tick); }),
      transition_(view, kTransitionMilliseconds, EaseInCubic),
      refresh_hold_(runtime().transitions()) {
  transition_.on_step = [this](double share) { StepTransition(share); };
  transition_.on_end = [this] { EndTransition(); };
}

void CPageContainer::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  view().ShowBackgroundImage(static_cast<bool>(appearance().image.normal));
  style.Read(prop::kNavigation, navigation_);
  if (const auto period = style.Get(prop::kTickPeriod)) timer_.Start(*period);
  if (const auto clip = style.Get(prop::kClipChildren)) view().SetClipChildren(*clip);
}

bool CPageContainer::OnKey(const KeyEvent& key) { return MoveFocusByKey(key.action) || Notify(on_key, key); }

bool CPageContainer::MoveFocusByKey(KeyAction action) {
  CFocusManager& focus = runtime().focus();
  const auto focus_either = [&](FocusCandidate neighbour, FocusCandidate other_end) {
    CView* target = focus.GetFocusCandidate(neighbour);
    if (!target) target = focus.GetFocusCandidate(other_end);
    if (target) focus.SetFocus(target);
    return target != nullptr;
  };
  switch (action) {
    case KeyAction::kLeft:
    case KeyAction::kUp: return focus_either(FocusCandidate::kPrevious, FocusCandidate::kLast);
    case KeyAction::kRight:
    case KeyAction::kDown:
    case KeyAction::kNext: return focus_either(FocusCandidate::kNext, FocusCandidate::kFirst);
    case KeyAction::kHome: focus.FocusFirst(); return true;
    case KeyAction::kEnd: return FocusLast();
    default: return false;
  }
}

bool CPageContainer::FocusLast() {
  CView* last = runtime().focus().GetFocusCandidate(FocusCandidate::kLastEnabled);
  if (!last) return false;
  runtime().focus().SetFocus(last);
  // A list around it scrolls to its end. This page is not asked: it would only start over.
  CView* above = last == &view() ? nullptr : last->GetControlledAncestor();
  while (above && above != &view() && !above->Key(KeyAction::kEnd)) above = above->GetControlledAncestor();
  return true;
}

void CPageContainer::OnCommand(Command command) {
  if (navigation_ == PageNavigation::kPassOn) return view().BubbleCommand(command);
  const bool is_row = navigation_ == PageNavigation::kRow;
  switch (command) {
    case Command::kLeft:
    case Command::kRight:
    case Command::kUp:
    case Command::kDown: return OnArrow(command);
    case Command::kTab:
      if (!is_row) return view().BubbleCommand(command);
      StepFocus(Direction::kForward, true);
      return;
    case Command::kFocusGained:
      RememberFocusedChild();
      if (!is_row) view().UpdateFocusHighlight();
      return;
    case Command::kPopupClosed: view().SetNeedsRender(); return view().BubbleCommand(command);
    default: return;
  }
}

void CPageContainer::OnArrow(Command command) {
  const bool vertical = command == Command::kUp || command == Command::kDown;
  if (vertical && navigation_ != PageNavigation::kWrap && navigation_ != PageNavigation::kLeaveAtEnds) {
    if (Leaves(navigation_, command)) view().BubbleCommand(command);
    return;
  }
  const bool outermost = view().GetControlledAncestor() == &runtime().content();
  const bool wrap = Wraps(navigation_) || (outermost && navigation_ != PageNavigation::kRow);
  const bool backward = command == Command::kLeft || command == Command::kUp;
  if (StepFocus(backward ? Direction::kBackward : Direction::kForward, wrap) || wrap) return;
  if (navigation_ != PageNavigation::kClosedRow) view().BubbleCommand(command);
}

bool CPageContainer::StepFocus(Direction direction, bool wrap) {
  const bool forward = direction == Direction::kForward;
  const auto find = forward ? CView::FindFocusableForward : CView::FindFocusableBackward;
  CView* target = nullptr;
  if (const CView* from = view().GetFocusLink()) {
    target = find(forward ? from->GetNextSibling() : from->GetPreviousSibling());
  }
  if (!target && wrap) target = find(forward ? view().GetFirstChild() : view().GetLastChild());
  if (target) runtime().focus().SetFocus(target);
  return target != nullptr;
}

void CPageContainer::StartScrollAnimation() {
  if (!home_) home_ = view().GetPosition();
  if (fade_out_) view().SetVisible(true);
  // A fade may have been cut short.
  view().SetAlpha(kOpaque);
  transition_.Start();
  refresh_hold_.Set(true);
  // The screen is painted before the first step, and must not show the page where it will end.
  StepTransition(0);
}

void CPageContainer::StepTransition(double share) {
  if (fade_out_) return view().SetAlpha(Interpolate(kOpaque, 0, share));
  view().SetPosition({Interpolate(home_->x + view().GetWidth(), home_->x, share), home_->y});
}

void CPageContainer::EndTransition() {
  if (std::exchange(fade_out_, false)) {
    view().SetVisible(false);
    view().SetAlpha(kOpaque);
  }
  refresh_hold_.Set(false);
}

}  // namespace vantrel::gui
