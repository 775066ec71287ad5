#pragma once

#include "gui/controls/control.h"
#include "gui/text/label.h"

namespace vantrel::gui {

// A title, with an icon beside or above it if wanted, that calls on_activate when it is pressed, and on_focus_change.
// With prop::kReportHover it calls on_hover as well. Unless its style says otherwise it has the theme's fill and
// outline, and a centred title.
class CButtonControl : public CControl {
 public:
  explicit CButtonControl(CView& view);

  CLabel& label() const { return label_; }
  CView& icon_view() const { return icon_; }
  // For a button without a bound value. One with an icon beside the title needs prop::kFitTitle for it.
  void SetButtonText(TextView text);

  void Activate() override;
  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  // The title's view, which shows the picture of the current look behind the label.
  CView* GetInnerView() override { return &title_; }
  void UpdateStateColours() override;
  // A bar's buttons and a list's rows are filled opaque, so that what lies under them need not be filled first.
  Rect OpaquePart() const override { return FilledPart(); }

  void OnClick(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnFocusHighlightChanged() override { UpdateStateColours(); }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  void OnApplyProperties(const CScaledStyle& style) override;

 private:
  void ApplyLabelProperties(const CScaledStyle& style);
  void ReportHover(bool inside);

  bool HasIcon() const;
  bool HasIconBeside() const { return icon_position_ == IconPosition::kLeft || icon_position_ == IconPosition::kRight; }
  void SetLabelText(TextView text, int width);
  void ShowTitleAlone(TextView text);
  void ShowTitleBesideIcon(TextView text);
  void ShowTitleBelowIcon(TextView text);

  void ShowBackground(Look look, bool selected);

  CView& icon_;
  CView& title_;
  CLabel& label_;
  IconPosition icon_position_ = IconPosition::kNone;
  int layout_width_ = 200;
  Color title_background_;
  Color focused_title_background_;
  bool fit_title_ = false;
  bool activate_on_focus_ = false;
  bool report_when_not_focusable_ = false;
  bool report_hover_ = false;
};

}  // namespace vantrel::gui
