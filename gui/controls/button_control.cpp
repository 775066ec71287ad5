/*
 * Lays out an icon and a title, paints them for the current look, and turns clicks, the Select key
 * or a gain of focus into on_activate. Text arrives through BindValue or SetButtonText, which pick
 * one of three layouts by the icon's position, and these may resize the view itself. State changes
 * end in UpdateStateColours, which derives colours and pictures afresh from the look and the
 * selection. Activate is the one way to on_activate, so its checks hold for pointer, keys and
 * focus alike.
 */
#include "gui/controls/button_control.h"

#include "gui/values/value_text.h"

namespace vantrel::gui {
namespace {

constexpr int kEdgeGap = 2;
constexpr int kIconGap = 5;
constexpr uint8_t kSelectedAlpha = 0x14;

}  // namespace

// The label is made inside title_, so title_ must stay declared before label_ in the class.
CButtonControl::CButtonControl(CView& view)
    : CControl(view), icon_(content_view().AddChild()), title_(content_view().AddChild()), label_(AddLabel(title_)) {
  CView& text = label_.view();
  text.SetAutoSize(true);
  text.SetAutoHeight(true);
  text.SetHAlign(Alignment::kCenter);
  text.SetVAlign(Alignment::kCenter);
  appearance().selected_text = theme::kAccent;
  view.SetFill(true);
  view.SetBorder(true);
  view.SetFocusable(true);
}

void CButtonControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const auto size = style.Get(prop::kIconSize)) icon_.SetSize({*size, *size});
  if (const auto width = style.Get(prop::kLayoutWidth)) {
    layout_width_ = *width;
    view().SetWidth(*width);
  }
  style.Read(prop::kFitTitle, fit_title_);
  style.Read(prop::kIconPosition, icon_position_);
  style.Read(prop::kActivateOnFocus, activate_on_focus_);
  style.Read(prop::kTitleBackground, title_background_);
  style.Read(prop::kFocusedTitleBackground, focused_title_background_);
  style.Read(prop::kReportWhenNotFocusable, report_when_not_focusable_);
  style.Read(prop::kReportHover, report_hover_);
  // This is a reference into the appearance: without a colour from the style, the view's present
  // one is stored as the normal background, to return to after another look.
  Color& background = appearance().background.normal;
  background = OrElse(background, view().GetBackgroundColour());
  ApplyLabelProperties(style);
  UpdateStateColours();
}

// The order matters: an explicit alignment overrides the one that a text offset or an icon beside
// the title removes, and kAutoSize has the last word over kAutoHeight and kWrapTitle. With a view
// 200 wide and a text offset of 10 the label gets a width of 190.
void CButtonControl::ApplyLabelProperties(const CScaledStyle& style) {
  CView& text = label_.view();
  const auto x = style.Get(prop::kTextX);
  if (x || HasIconBeside()) {
    text.SetHAlign(Alignment::kNone);
    text.SetX(x.value_or(0));
  }
  if (const auto align = style.Get(prop::kTextAlign)) text.SetHAlign(*align);
  if (const auto align = style.Get(prop::kTextVerticalAlign)) text.SetVAlign(*align);
  if (style.Get(prop::kAutoHeight) == true || style.Get(prop::kWrapTitle) == true) text.SetAutoSize(false);
  if (const auto fit = style.Get(prop::kAutoSize)) text.SetAutoSize(*fit);
  ApplyFont(label_);
  text.SetSize({view().GetWidth() - x.value_or(0), view().GetHeight()});
  if (!label_.GetText().empty()) label_.FitView();
}

// The base takes the value first, since the text is made from what GetValue then gives. A value
// without a display text leaves the title as it was.
void CButtonControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  const auto text = ValueToDisplayText(GetValue(), GetValueKind());
  if (!text) return;
  if (icon_position_ == IconPosition::kAbove) return ShowTitleBelowIcon(*text);
  if (HasIconBeside()) return ShowTitleBesideIcon(*text);
  ShowTitleAlone(*text);
  const int height = label_.view().GetHeight();
  // The view only grows here, never shrinks: a label 40 high in a view 30 high makes the view 44
  // high.
  if (!fit_title_ && view().IsAutoHeight() && height > view().GetHeight()) view().SetHeight(height + 2 * kEdgeGap);
}

void CButtonControl::SetButtonText(TextView text) {
  if (!HasIconBeside()) return ShowTitleAlone(text);
  if (fit_title_) ShowTitleBesideIcon(text);
}

bool CButtonControl::HasIcon() const {
  return std::ranges::any_of(kAllLooks, [&](Look look) { return static_cast<bool>(appearance().icon[look]); });
}

void CButtonControl::SetLabelText(TextView text, int width) {
  // A label that follows its text wraps at its parent's width, and any other at its own.
  title_.SetWidth(width);
  label_.view().SetWidth(width);
  label_.SetText(text);
}

void CButtonControl::ShowTitleAlone(TextView text) {
  if (!fit_title_) return label_.SetText(text);
  // The text is laid out within layout_width_ first, and the view then takes the width that the
  // label came to.
  SetLabelText(text, layout_width_);
  view().SetWidth(label_.view().GetWidth());
}

// With fit_title_, an icon 16 wide and a text 80 wide, the view becomes 16 + 5 + 80 + 4 = 105
// wide. An icon at the left then stands at x 2 and the title at 21; at the right the icon stands
// at 85 and the title at 2.
void CButtonControl::ShowTitleBesideIcon(TextView text) {
  SetLabelText(text, fit_title_ ? layout_width_ : view().GetWidth() - icon_.GetWidth() - kIconGap);
  const int text_width = label_.view().GetWidth();
  if (!HasIcon()) return view().SetWidth(text_width);

  if (fit_title_) view().SetWidth(icon_.GetWidth() + kIconGap + text_width + 2 * kEdgeGap);
  // This must follow the change of the view's width, as OnWidthChanged stretches the title to the
  // whole content width.
  title_.SetWidth(text_width);
  const bool left = icon_position_ == IconPosition::kLeft;
  icon_.SetX(left ? kEdgeGap : text_width + kIconGap);
  title_.SetX(left ? icon_.GetWidth() + kIconGap : kEdgeGap);
  const int height = view().GetHeight();
  label_.view().SetY(height / 2 - label_.view().GetHeight() / 2);
  if (icon_.GetHeight() < height) icon_.SetY(height / 2 - icon_.GetHeight() / 2);
}

// With a layout width of 200, an icon 48 by 48 and a text 80 by 20, the view becomes 200 by 68,
// the icon stands at x 76, the title at y 48 and the label at x 60 within it.
void CButtonControl::ShowTitleBelowIcon(TextView text) {
  SetLabelText(text, layout_width_);
  if (!HasIcon()) return;
  const Size text_size = label_.view().GetSize();
  view().SetSize({layout_width_, icon_.GetHeight() + text_size.height});
  icon_.SetPosition({layout_width_ / 2 - icon_.GetWidth() / 2, 0});
  title_.SetFrame({0, icon_.GetHeight(), layout_width_, text_size.height});
  label_.view().SetPosition({layout_width_ / 2 - text_size.width / 2, 0});
}

void CButtonControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  if (state != EnableState::kHidden) UpdateStateColours();
}

void CButtonControl::UpdateStateColours() {
  Look look = GetLookOrInactive();
  UpdateFrameColours(look);
  // A selected button is a faint copy of a focused one.
  const bool selected = look == Look::kNormal && IsSelected();
  // The look is switched only after the frame is coloured, so a selected button keeps the normal
  // frame while its background, title background and icon come from the focused look.
  if (selected) look = Look::kFocus;
  ShowBackground(look, selected);

  CView& text = label_.view();
  text.SetColour(selected ? OrElse(appearance().selected_text, text.GetColour())
                          : TextColourFor(look, text.GetColour()));
  if (look == Look::kNormal || look == Look::kHover) {
    text.SetBackgroundColour(title_background_);
  } else if (look != Look::kDisabled && IsSet(focused_title_background_)) {
    text.SetBackgroundColour(focused_title_background_);
  }
  if (const Picture& icon = appearance().icon[look]; icon && icon_position_ != IconPosition::kNone) {
    ShowPicture(icon_, icon);
  }
}

// A picture wins over a colour. The normal look also hides the picture that an earlier look may
// have left, while any other look without a colour leaves the background alone.
void CButtonControl::ShowBackground(Look look, bool selected) {
  if (const Picture& image = appearance().image[look]) return ShowPicture(title_, image);
  const Color colour = appearance().background[look];
  if (look == Look::kNormal) {
    title_.ShowBackgroundImage(false);
    view().SetBackgroundColour(colour);
  } else if (IsSet(colour)) {
    view().SetBackgroundColour(selected ? colour.WithAlpha(kSelectedAlpha) : colour);
  }
}

void CButtonControl::Activate() {
  // A refresh may grey a button while it has the focus, and the keys still come to it.
  if (!IsEnabled()) return;
  ReportHover(false);
  // A button that cannot take the focus stays silent unless its style asks for reports.
  if (view().IsFocusable() || report_when_not_focusable_) Notify(on_activate);
  UpdateStateColours();
}

void CButtonControl::ReportHover(bool inside) {
  if (report_hover_) Report(on_hover, inside);
}

// With activate_on_focus_ the activation comes from OnFocusGained, and a click must not add a
// second one.
void CButtonControl::OnClick(const PointerEvent& event) {
  if (!activate_on_focus_) Activate();
}

void CButtonControl::OnPointerOver(const PointerEvent& event) {
  // Further moves inside a hovered button stop here, so that entering is reported once and not at
  // each move.
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
  if (CView* parent = view().GetParent()) parent->PointerOver(event);
  ReportHover(true);
}

void CButtonControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
  if (CView* parent = view().GetParent()) parent->PointerLeave(event);
  ReportHover(false);
}

bool CButtonControl::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::kSelect) return CControl::OnKey(key);
  Activate();
  return true;
}

// Gaining the focus either activates or reports on_focus_change, not both; losing it reports false
// in both cases.
void CButtonControl::OnFocusGained() {
  CControl::OnFocusGained();
  if (activate_on_focus_) {
    Activate();
  } else {
    Report(on_focus_change, true);
  }
  UpdateStateColours();
}

void CButtonControl::OnFocusLost() {
  CControl::OnFocusLost();
  // Without this the next pointer event would be taken for a move within a hovered button and
  // change nothing.
  SetHovered(false);
  ReportHover(false);
  Report(on_focus_change, false);
  UpdateStateColours();
}

void CButtonControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  title_.SetWidth(content_view().GetWidth());
}

void CButtonControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  title_.SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
