#include "gui/controls/image_button_control.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {

void CImageButtonControl::UpdateStateColours() {
  ShowPicture(back_layer(), appearance().image.normal);
  ShowPicture(front_layer(), IsHovered() ? appearance().image.hover : Picture());
}

// The label lies above both layers, so that the hover picture does not cover it.
CImageTextButtonControl::CImageTextButtonControl(CView& view)
    : CImageButtonControl(view), label_(AddLabel(content_view())) {
  label_.SetFontSize(runtime().ScaleY(theme::kCaptionSize));
  CView& title = label_.view();
  title.SetAutoSize(true);
  title.SetHAlign(Alignment::kCenter);
  title.SetVAlign(Alignment::kCenter);
}

void CImageTextButtonControl::OnApplyProperties(const CScaledStyle& style) {
  CImageButtonControl::OnApplyProperties(style);
  ApplyFont(label_);
  CView& title = label_.view();
  title.SetColour(appearance().text.normal);
  const auto x = style.Get(prop::kTitleX);
  const auto y = style.Get(prop::kTitleY);
  if (!x && !y) return;
  constexpr int kUnset = -1;
  title.SetHAlign(Alignment::kNone);
  title.SetVAlign(Alignment::kNone);
  title.SetPosition({x.value_or(kUnset), y.value_or(kUnset)});
}

void CImageTextButtonControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  if (const auto* text = std::get_if<Text>(&GetValue())) label_.SetText(*text);
}

}  // namespace vantrel::gui
