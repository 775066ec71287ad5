#include "gui/controls/option_item_control.h"

#include "gui/runtime/runtime.h"
#include "gui/values/value_text.h"

namespace vantrel::gui {
namespace {

constexpr int kTextInsetX = 10;
constexpr int kTextInsetY = 4;

}  // namespace

COptionItemControl::COptionItemControl(CView& view) : CTextControl(view) {
  appearance().background = {.focus = theme::kFocused, .hover = theme::kHovered, .hover_focus = theme::kHoveredFocused};
  label().SetInset({runtime().ScaleX(kTextInsetX), runtime().ScaleY(kTextInsetY)});
  label().SetVerticalAlignment(TextAlign::kCenter);
  view.SetFill(true);
  view.SetWidth(view.GetParent()->GetWidth());
  COptionItemControl::UpdateStateColours();
}

void COptionItemControl::OnApplyProperties(const CScaledStyle& style) {
  CTextControl::OnApplyProperties(style);
  style.Read(prop::kHeight, styled_height_);
  // The rounded fill stands in for it.
  view().SetBackgroundColour(kTransparent);
  FitText();
}

void COptionItemControl::BindValue(ControlValue value) {
  mutable_value() = std::move(value);
  label().SetText(ValueToDisplayText(GetValue(), GetValueKind()).value_or(Text()));
  FitText();
}

void COptionItemControl::SetOneLine(bool on) {
  if (one_line_ == on) return;
  one_line_ = on;
  label().SetMultiLine(!on);
  FitText();
}

void COptionItemControl::FitText() {
  CView& text = label().view();
  text.SetAutoHeight(!one_line_);
  if (!one_line_) label().FitView();
  // An empty option is a row like any other.
  const int line = label().GetFontSize() + 2 * (TextLayout::kLineSpacing + runtime().ScaleY(kTextInsetY));
  const int height = std::max({one_line_ ? 0 : text.GetHeight(), line, styled_height_});
  text.SetHeight(height);
  view().SetHeight(height);
}

void COptionItemControl::SetHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  UpdateStateColours();
}

void COptionItemControl::UpdateStateColours() {
  Look look = GetLook();
  if (highlighted_ && IsEnabled()) look = IsHovered() ? Look::kHoverFocus : Look::kFocus;
  const Appearance& looks = appearance();
  label().view().SetColour(OrElse(looks.text[look], looks.text.normal));
  SetFillColour(OrElse(looks.background[look], looks.background.normal));
  SetOutlineColour(looks.outline.focus);
  view().SetBorder(look == Look::kFocus || look == Look::kHoverFocus);
}

void COptionItemControl::Activate() {
  if (IsEnabled() && on_choice_) on_choice_();
}

CFocusableOptionItemControl::CFocusableOptionItemControl(CView& view) : COptionItemControl(view) {
  SetChoiceCallback([this] { Report(on_activate); });
}

bool CFocusableOptionItemControl::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::kSelect) return key.action != KeyAction::kNext && COptionItemControl::OnKey(key);
  Activate();
  return true;
}

}  // namespace vantrel::gui
