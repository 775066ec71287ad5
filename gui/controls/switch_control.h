#pragma once

#include "gui/controls/input_control.h"
#include "gui/text/label.h"

namespace vantrel::gui {

// Two positions side by side, "on" at the left. Enter, or a click on the other position, calls on_change with 0 or 1;
// the switch moves only when the owner binds the new value. It calls on_hover too. Without pictures in its style it
// draws itself.
class CSwitchControl final : public CInputControl {
 public:
  explicit CSwitchControl(CView& view);

  void Activate() override;
  void BindValue(ControlValue value) override;
  CView* GetInnerView() override { return &switch_; }
  void UpdateStateColours() override;

  void Draw(Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnWidthChanged() override { LayOut(); }
  void OnHeightChanged() override { LayOut(); }

 private:
  void NameSides();
  void OnApplyProperties(const CScaledStyle& style) override;

  void LayOut();
  Rect GetHalf(bool on) const;
  bool HasPictures() const { return on_images_.normal || off_images_.normal; }
  void ShowStatePicture(Look look);
  // Whether the position is one to point out; "off" is not, but "DC" is.
  bool IsLit() const;
  Color GetMarkColour(bool on) const;

  CView& switch_;
  CLabel& on_label_;
  CLabel& off_label_;
  SwitchLabels labels_ = SwitchLabels::kOnOff;
  PerLook<Picture> on_images_;
  PerLook<Picture> off_images_;
  // The last look that had pictures for both positions.
  Look picture_look_ = Look::kNormal;
  bool on_ = false;
};

}  // namespace vantrel::gui
