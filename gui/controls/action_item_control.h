#pragma once

#include "gui/controls/button_control.h"

namespace vantrel::gui {

// What the user did with an action item.
enum class ItemAction : uint8_t {
  kRemove = 0,  // Delete, or a click at the right end.
  kMark = 3,    // F4, the third button, or Activate.
};

// A row of a list that the user keeps, such as the favourites. It looks like a button, and shows a cross at its right
// end while the pointer is on it. It calls on_action, and on_focus_change when it gains the focus.
class CActionItemControl final : public CButtonControl {
 public:
  std::function<void(ItemAction action)> on_action;

  explicit CActionItemControl(CView& view);

  void Activate() override;
  void UpdateStateColours() override;

  void Draw(Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnThirdButton(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasOwner() const override { return on_action || CButtonControl::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  void ReportAction(ItemAction action);
  bool IsInRightStrip(Point position) const;
  bool IsOnIndicator(Point position) const;
  bool HasIndicatorPictures() const { return indicator_image_ && hovered_indicator_image_; }

  CView& indicator_;
  Picture indicator_image_;
  Picture hovered_indicator_image_;
  bool on_indicator_ = false;
};

}  // namespace vantrel::gui
