#include "gui/containers/drawer_container.h"

#include "gui/runtime/runtime.h"
#include "resources/picture_ids.h"

namespace vantrel::gui {
namespace {

constexpr uint32_t kSlideMilliseconds = 700;
constexpr Size kHandleSize{20, 20};

}  // namespace

CDrawerContainer::CDrawerContainer(CView& view)
    : CItemContainer(view),
      handle_(view.AddChild()),
      layout_(items().SetLayout<CLinearLayout>()),
      slide_(view, kSlideMilliseconds, EaseInCubic),
      register_items_(view, [this] { RegisterItems(); }) {
  handle_.SetSize(kHandleSize);
  handle_.SetHAlign(Alignment::kEnd);
  handle_.SetAcceptsPointer(true);
  ShowPicture(handle_, pictures::kContainersDrawerHandle);
  items().SetBackgroundColour(theme::kPanel);
  ShowItems(false);
  slide_.on_step = [this](double share) { StepSlide(share); };
  slide_.on_end = [this] {
    this->view().SetPosition(*home_);
    if (open_) return;
    ShowItems(false);
    runtime().pointer().ResetHover();
  };
}

void CDrawerContainer::OnApplyProperties(const CScaledStyle& style) {
  CItemContainer::OnApplyProperties(style);
  style.Read(prop::kOrientation, orientation_);
  style.Read(prop::kStartOffset, start_offset_);
  style.Read(prop::kSpacing, spacing_);
  const bool vertical = orientation_ == Orientation::kVertical;
  const auto scale = [&](int length) { return vertical ? runtime().ScaleY(length) : runtime().ScaleX(length); };
  layout_.SetOrientation(vertical ? CLinearLayout::Direction::kVertical : CLinearLayout::Direction::kHorizontal);
  layout_.SetStartOffset(scale(start_offset_));
  layout_.SetSpacing(scale(spacing_));
  if (const auto colour = style.Get(prop::kBackground.normal)) items().SetBackgroundColour(*colour);
  ShowPicture(items(), appearance().image.normal);
  // A colour in the style has given the frame content again.
  ShowItems(items().IsVisible());
}

void CDrawerContainer::OnWidthChanged() {
  CItemContainer::OnWidthChanged();
  items().SetWidth(content_view().GetWidth());
}

void CDrawerContainer::OnHeightChanged() {
  CItemContainer::OnHeightChanged();
  items().SetHeight(content_view().GetHeight());
}

void CDrawerContainer::OnPointerOver(const PointerEvent& event) {
  if (!open_ && !slide_.IsRunning() && event.under == &handle_) StartSlide(true);
}

void CDrawerContainer::OnPointerLeave(const PointerEvent& event) {
  if (open_ && !slide_.IsRunning() && runtime().events().pointer_position().x < view().GetAbsoluteX())
    StartSlide(false);
}

void CDrawerContainer::StartSlide(bool open) {
  if (!home_) home_ = view().GetPosition();
  open_ = open;
  slide_.Start();
  StepSlide(0);
  ShowItems(true);
  RegisterItems();
}

void CDrawerContainer::StepSlide(double share) {
  const int outside = home_->x + view().GetWidth();
  view().SetX(open_ ? Interpolate(outside, home_->x, share) : Interpolate(home_->x, outside, share));
}

// The frame itself is never hidden, or the pointer could not find the handle.
void CDrawerContainer::ShowItems(bool shown) {
  items().SetVisible(shown);
  handle_.SetVisible(!shown);
  view().SetHasContent(shown);
  view().SetAcceptsPointer(shown);
}

void CDrawerContainer::RegisterFocusable() {
  CItemContainer::RegisterFocusable();
  // The items register after their container, and do not know that it may be closed.
  register_items_.Post();
}

void CDrawerContainer::RegisterItems() {
  CFocusManager& focus = runtime().focus();
  for (CView& item : items().Children()) focus.AddFocusable(item, open_ && item.IsFocusable() && item.IsEnabled());
  if (ItemOf(focus.GetFocused())) focus.EnsureFocus();
}

bool CDrawerContainer::OnKey(const KeyEvent& key) {
  if (key.action == KeyAction::kUp) return Focus(FindNeighbour(Direction::kBackward));
  return key.action == KeyAction::kDown && Focus(FindNeighbour(Direction::kForward));
}

void CDrawerContainer::OnCommand(Command command) {
  switch (command) {
    case Command::kUp: OnKey(KeyAction::kUp); return;
    case Command::kDown: OnKey(KeyAction::kDown); return;
    case Command::kFocusGained: return RememberFocusedChild();
    // The pointer may leave straight from an item.
    case Command::kPointerLeft: OnPointerLeave({}); [[fallthrough]];
    default: return view().BubbleCommand(command);
  }
}

}  // namespace vantrel::gui
