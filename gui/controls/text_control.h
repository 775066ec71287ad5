#pragma once

#include "gui/controls/control.h"
#include "gui/text/label.h"

namespace vantrel::gui {

// A line or a paragraph that shows the bound value. With prop::kAutoHeight or kAutoWidth it follows its text, and
// takes no room without one. A click calls on_click.
class CTextControl : public CControl {
 public:
  std::function<void()> on_click;

  explicit CTextControl(CView& view);

  CLabel& label() const { return label_; }

  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &label_.view(); }
  // The text's colour and the frame's background; outline and fill stay.
  void UpdateStateColours() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasOwner() const override { return on_click || CControl::HasOwner(); }
  void OnApplyProperties(const CScaledStyle& style) override;

 private:
  void FitFrameToText();

  CLabel& label_;
  int fixed_height_ = 0;
};

// For prop::kTextAlign where it aligns a label's text, not its view.
constexpr TextAlign ToTextAlign(Alignment alignment) {
  if (alignment == Alignment::kCenter) return TextAlign::kCenter;
  return alignment == Alignment::kEnd ? TextAlign::kEnd : TextAlign::kStart;
}

}  // namespace vantrel::gui
