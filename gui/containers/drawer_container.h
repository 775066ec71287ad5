#pragma once

#include "gui/containers/item_container.h"
#include "gui/layouts/linear_layout.h"

namespace vantrel::gui {

// A line of items that slides in from the right when the pointer touches the handle in its top right corner, and out
// again when the pointer leaves it to the left. Closed, only the handle shows and takes the pointer.
class CDrawerContainer final : public CItemContainer {
 public:
  explicit CDrawerContainer(CView& view);

  // Also while it is still opening.
  bool IsOpen() const { return open_; }

  void RegisterFocusable() override;

  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnCommand(Command command) override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  void StartSlide(bool open);
  void StepSlide(double share);
  void ShowItems(bool shown);
  void RegisterItems();

  CView& handle_;
  CLinearLayout& layout_;
  CAnimation slide_;
  CDeferredCall register_items_;
  std::optional<Point> home_;
  Orientation orientation_ = Orientation::kVertical;
  int start_offset_ = 0;
  int spacing_ = 0;
  bool open_ = false;
};

}  // namespace vantrel::gui
