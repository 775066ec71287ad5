#include "gui/controls/switch_control.h"

#include "gui/runtime/runtime.h"
#include "resources/string_ids.h"

namespace vantrel::gui {
namespace {

// Between the frame and the thumb.
constexpr int kThumbGap = 3;
constexpr int kMarkStroke = 2;

}  // namespace

CSwitchControl::CSwitchControl(CView& view)
    : CInputControl(view),
      switch_(content_view().AddChild()),
      on_label_(AddLabel(switch_)),
      off_label_(AddLabel(switch_)) {
  for (CLabel* label : {&on_label_, &off_label_}) {
    label->SetFontFile(kSemiboldFont);
    label->SetFontSize(runtime().ScaleY(theme::kSmallSize));
    label->SetHorizontalAlignment(TextAlign::kCenter);
    label->SetMultiLine(false);
  }
  NameSides();
  appearance().fill.normal = theme::kGround;
  appearance().fill.hover = theme::kRaised;
  view.SetFill(true);
  view.SetBorder(true);
  UpdateStateColours();
}

void CSwitchControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  style.Read(prop::kSwitchLabels, labels_);
  style.Read(prop::kOnImage, on_images_);
  style.Read(prop::kOffImage, off_images_);
  NameSides();
  for (CLabel* label : {&on_label_, &off_label_}) {
    ApplyFont(*label);
    label->view().SetVisible(labels_ != SwitchLabels::kNone);
  }
  UpdateStateColours();
  view().SetNeedsRender();
}

void CSwitchControl::NameSides() {
  const bool fan = labels_ == SwitchLabels::kPwmDc;
  on_label_.SetText(fan ? u"PWM" : runtime().services().TextOf(strings::kSwitchOn, u"On"));
  off_label_.SetText(fan ? u"DC" : runtime().services().TextOf(strings::kSwitchOff, u"Off"));
}

void CSwitchControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  // The language may have changed.
  NameSides();
  const auto* bits = std::get_if<uint64_t>(&GetValue());
  if (!bits || on_ == (static_cast<uint8_t>(*bits) != 0)) return;
  on_ = !on_;
  UpdateStateColours();
  view().SetNeedsRender();
}

void CSwitchControl::Activate() {
  if (IsEnabled() && view().IsFocusable()) Notify(on_change, uint64_t{on_ ? 0U : 1U});
}

void CSwitchControl::OnClick(const PointerEvent& event) {
  const int middle = view().GetWidth() / 2;
  if (on_ ? event.position.x > middle : event.position.x < middle) Activate();
}

bool CSwitchControl::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::kSelect) return CControl::OnKey(key);
  Activate();
  return true;
}

void CSwitchControl::OnPointerOver(const PointerEvent& event) {
  const bool enters = IsEnabled() && !IsHovered();
  CInputControl::OnPointerOver(event);
  if (enters) Report(on_hover, true);
}

void CSwitchControl::OnPointerLeave(const PointerEvent& event) {
  CInputControl::OnPointerLeave(event);
  if (IsEnabled()) Report(on_hover, false);
}

void CSwitchControl::LayOut() {
  CControl::OnWidthChanged();
  CControl::OnHeightChanged();
  switch_.SetSize(content_view().GetSize());
  on_label_.view().SetFrame(GetHalf(true));
  off_label_.view().SetFrame(GetHalf(false));
}

Rect CSwitchControl::GetHalf(bool on) const {
  const int width = switch_.GetWidth() / 2 - kThumbGap;
  return {on ? kThumbGap : switch_.GetWidth() - kThumbGap - width, kThumbGap, width,
          switch_.GetHeight() - 2 * kThumbGap};
}

bool CSwitchControl::IsLit() const {
  return GetLookOrInactive() != Look::kDisabled && (on_ || labels_ == SwitchLabels::kPwmDc);
}

Color CSwitchControl::GetMarkColour(bool on) const {
  const Look look = GetLookOrInactive();
  if (HasPictures() || look == Look::kDisabled) return GetTextColour(look);
  if (on != on_) return theme::kMuted;
  return IsLit() ? theme::kOnAccent : GetTextColour(look);
}

void CSwitchControl::UpdateStateColours() {
  const Look look = GetLookOrInactive();
  UpdateFrameColours(look);
  ShowStatePicture(look);
  on_label_.view().SetColour(GetMarkColour(true));
  off_label_.view().SetColour(GetMarkColour(false));
}

void CSwitchControl::ShowStatePicture(Look look) {
  if (look == Look::kNormal || (on_images_[look] && off_images_[look])) picture_look_ = look;
  const Picture& on_image = on_images_[picture_look_];
  ShowPicture(switch_, on_ && on_image ? on_image : off_images_[picture_look_]);
}

void CSwitchControl::Draw(Canvas& canvas) {
  if (HasPictures()) return;
  CControl::Draw(canvas);
  const auto saved = canvas.Save();
  canvas.Translate(content_view().GetPosition());
  const Color idle = GetLookOrInactive() == Look::kDisabled ? theme::kRaised : theme::kLine;
  canvas.FillRoundRect(GetHalf(on_), theme::kCornerRadius / 2, IsLit() ? theme::kAccent : idle);
  if (labels_ != SwitchLabels::kNone) return;

  // The bar and the ring of a mains switch.
  const int radius = switch_.GetHeight() / 5;
  const Point bar = GetHalf(true).Center();
  canvas.FillRect({bar.x - kMarkStroke / 2, bar.y - radius, kMarkStroke, 2 * radius}, GetMarkColour(true));
  canvas.StrokeRoundRect(Rect::At(GetHalf(false).Center(), {}).Inflated(radius), radius, GetMarkColour(false),
                         kMarkStroke);
}

}  // namespace vantrel::gui
