#include "gui/controls/text_control.h"

#include "gui/values/value_text.h"

namespace vantrel::gui {
namespace {

constexpr int kUnstyledWidth = 300;

}  // namespace

CTextControl::CTextControl(CView& view) : CControl(view), label_(AddLabel(content_view())) {
  label_.SetVerticalAlignment(TextAlign::kStart);
  label_.view().SetAutoHeight(true);
  label_.view().SetWidth(kUnstyledWidth);
}

void CTextControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const auto align = style.Get(prop::kTextAlign)) label_.SetHorizontalAlignment(ToTextAlign(*align));
  if (const auto align = style.Get(prop::kTextVerticalAlign)) label_.SetVerticalAlignment(ToTextAlign(*align));
  style.Read(prop::kFixedHeight, fixed_height_);
  ApplyFont(label_);
  Color& background = appearance().background.normal;
  background = OrElse(background, view().GetBackgroundColour());

  label_.view().SetAutoHeight(view().IsAutoHeight());
  label_.view().SetAutoWidth(view().IsAutoWidth());
  if (!view().IsAutoHeight()) {
    fixed_height_ = view().GetHeight();
    label_.view().SetHeight(content_view().GetHeight());
  }
  UpdateStateColours();
}

void CTextControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  if (!std::holds_alternative<std::monostate>(GetValue())) {
    const Text text = ValueToDisplayText(GetValue(), GetValueKind()).value_or(Text());
    const bool keeps_height = !label_.view().IsAutoHeight() && fixed_height_ != 0;
    if (!text.empty() && keeps_height && view().GetHeight() != fixed_height_) view().SetHeight(fixed_height_);
    label_.SetText(text);
  }
  FitFrameToText();
}

void CTextControl::FitFrameToText() {
  const CView& text = label_.view();
  const bool empty = label_.GetText().empty();
  const Point offset = GetContentOffset();
  if (text.IsAutoHeight()) {
    const int height = text.GetHeight() > fixed_height_ ? text.GetHeight() + 2 * offset.y : fixed_height_;
    view().SetHeight(empty ? 0 : height);
  }
  if (text.IsAutoWidth()) view().SetWidth(empty ? 0 : text.GetWidth() + 2 * offset.x);
}

void CTextControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  if (state != EnableState::kHidden) UpdateStateColours();
}

void CTextControl::UpdateStateColours() {
  const Look look = GetLook();
  label_.view().SetColour(TextColourFor(look, label_.view().GetColour()));
  const Color background = appearance().background[look];
  if (IsSet(background) || look == Look::kNormal) view().SetBackgroundColour(background);
}

void CTextControl::OnClick(const PointerEvent& event) {
  if (!IsEnabled()) return;
  UpdateStateColours();
  Notify(on_click);
}

void CTextControl::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
}

void CTextControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
}

void CTextControl::OnFocusGained() {
  CControl::OnFocusGained();
  UpdateStateColours();
}

void CTextControl::OnFocusLost() {
  CControl::OnFocusLost();
  UpdateStateColours();
}

void CTextControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (!label_.view().IsAutoWidth()) label_.view().SetWidth(content_view().GetWidth());
}

void CTextControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  if (!label_.view().IsAutoHeight()) label_.view().SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
