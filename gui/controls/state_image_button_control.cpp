#include "gui/controls/state_image_button_control.h"

namespace vantrel::gui {
namespace {

constexpr uint8_t kDisabledAlpha = 0x66;

}  // namespace

void CStateImageButtonControl::SetAlternate(bool alternate) {
  alternate_ = alternate;
  UpdateStateColours();
}

void CStateImageButtonControl::Activate() {
  // A refresh may grey the button while it has the focus.
  if (!IsEnabled()) return;
  Report(on_activate);
  UpdateStateColours();
}

void CStateImageButtonControl::UpdateStateColours() {
  const PerLook<Picture>& image = appearance().image;
  const bool active = GetLookOrInactive() != Look::kDisabled;
  const bool hovered = active && IsHovered() && image.hover;
  const bool focused = active && IsFocused() && !hovered;

  const Picture& resting = alternate_ ? image.hover : image.normal;
  const Picture& lit = alternate_ ? image.hover_focus : image.focus;
  const bool is_lit = hovered || (focused && !alternate_);
  ShowPicture(back_layer(), is_lit && lit ? lit : resting);
  ShowPicture(front_layer(), focused && alternate_ ? image.focus : Picture());
  back_layer().SetAlpha(active ? kOpaque : kDisabledAlpha);
}

bool CStateImageButtonControl::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::kSelect) return CControl::OnKey(key);
  Activate();
  return true;
}

void CStateImageButtonControl::OnFocusGained() {
  CControl::OnFocusGained();
  UpdateStateColours();
}

void CStateImageButtonControl::OnFocusLost() {
  CControl::OnFocusLost();
  UpdateStateColours();
}

}  // namespace vantrel::gui
