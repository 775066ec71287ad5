#include "gui/controls/date_time_control.h"

#include "gui/controls/text_control.h"
#include "gui/runtime/runtime.h"
#include "gui/values/value_text.h"

namespace vantrel::gui {

using Outcome = CDateTimeEditor::Outcome;

CDateTimeControl::CDateTimeControl(CView& view, CDateTimeFields::Kind kind)
    : CControl(view),
      kind_(kind),
      label_(AddLabel(content_view())),
      editor_(content_view().Add<CDateTimeEditor>([this](Outcome outcome) { Finish(outcome); })) {
  label_.SetHorizontalAlignment(TextAlign::kCenter);
  label_.SetMultiLine(false);
  SetValueKind(kind == CDateTimeFields::Kind::kDate ? ValueKind::kDate : ValueKind::kTime);
  view.SetFill(true);
  view.SetBorder(true);
}

void CDateTimeControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const auto align = style.Get(prop::kTextAlign)) label_.SetHorizontalAlignment(ToTextAlign(*align));
  if (const auto x = style.Get(prop::kTextX)) label_.view().SetX(*x);
  if (const auto inset = style.Get(prop::kTextInsetRight)) label_.SetWidthReduction(*inset);
  ApplyFont(label_);
  editor_.ApplyStyle(style);
  UpdateStateColours();
}

void CDateTimeControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  label_.SetText(ValueToDisplayText(GetValue(), GetValueKind()).value_or(Text()));
  if (!editor_.IsOpen()) FitFrameToText();
}

void CDateTimeControl::FitFrameToText() {
  // A frame that was given no height would never show.
  if (!view().IsAutoHeight() && view().GetHeight() > 0) return;
  view().SetHeight(
      label_.GetText().empty() ? 0 : std::max(runtime().ScaleY(theme::kControlHeight), 2 * label_.GetFontSize()));
}

void CDateTimeControl::Activate() {
  if (!CanOpen() || editor_.IsOpen()) return;
  Notify(on_editing, true);
  if (view().IsRemoved() || !CanOpen()) return;
  closed_size_ = view().GetSize();
  label_.view().SetVisible(false);
  editor_.Open({kind_, std::get<EFI_TIME>(GetValue())}, view());
  const Size needed = editor_.view().GetSize();
  const Point offset = GetContentOffset();
  view().SetSize({std::max(closed_size_.width, needed.width + 2 * offset.x), needed.height + 2 * offset.y});
  UpdateStateColours();
}

void CDateTimeControl::Finish(Outcome outcome) {
  if (!editor_.IsOpen()) return;
  // Closed before the owner hears of it, for the owner may show a dialog or rebuild the page.
  editor_.Close();
  label_.view().SetVisible(true);
  view().SetSize(closed_size_);
  if (outcome != Outcome::kFocusTaken) runtime().focus().SetFocus(&view());
  UpdateStateColours();

  if (auto* time = std::get_if<EFI_TIME>(&mutable_value()); time && outcome == Outcome::kSet) {
    editor_.fields().WriteTo(*time);
    Notify(on_change, *time);
  }
  if (outcome == Outcome::kCancelled) Notify(on_activate);
  Notify(on_editing, false);
}

void CDateTimeControl::SetEnableState(EnableState state) {
  if (state != EnableState::kNormal) Finish(Outcome::kAbandoned);
  CControl::SetEnableState(state);
  UpdateStateColours();
}

void CDateTimeControl::UpdateStateColours() {
  // The open editor brings its own frames.
  if (editor_.IsOpen()) {
    SetFillColour(kTransparent);
    return SetOutlineColour(kTransparent);
  }
  UpdateFrameColours(GetLook());
  label_.view().SetColour(OrElse(appearance().text[GetLook()], appearance().text.normal));
}

void CDateTimeControl::OnClick(const PointerEvent& event) {
  // A click between the editor's parts has given the focus to the frame.
  if (editor_.IsOpen()) return editor_.FocusCurrentField();
  if (view().IsFocusable() && CanOpen()) return Activate();
  CControl::OnClick(event);
}

void CDateTimeControl::OnPointerUpOutside(const PointerEvent& event) {
  if (event.under && event.under != &view() && !event.under->IsInside(view())) Finish(Outcome::kAbandoned);
}

void CDateTimeControl::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || !view().IsFocusable()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
}

void CDateTimeControl::OnPointerLeave(const PointerEvent& event) {
  CControl::OnPointerLeave(event);
  UpdateStateColours();
}

bool CDateTimeControl::OnKey(const KeyEvent& key) {
  if (editor_.IsOpen()) return false;
  if (key.action != KeyAction::kSelect) return CControl::OnKey(key);
  if (!CanOpen()) return false;
  Activate();
  return true;
}

void CDateTimeControl::OnFocusGained() {
  CControl::OnFocusGained();
  UpdateStateColours();
}

void CDateTimeControl::OnFocusLost() {
  CControl::OnFocusLost();
  UpdateStateColours();
}

void CDateTimeControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  label_.view().SetWidth(content_view().GetWidth());
}

void CDateTimeControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  label_.view().SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
