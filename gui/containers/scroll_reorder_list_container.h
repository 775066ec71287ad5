#pragma once

#include "gui/containers/drag_area.h"
#include "gui/containers/scroll_area.h"
#include "gui/controls/control.h"
#include "gui/layouts/reorder_layout.h"

namespace vantrel::gui {

// A scrolling row or column of items that the pointer can rearrange. A bound ItemOrder gives the items their ids, and
// each drop calls on_change with all the ids in their new order.
class CScrollReorderListContainer final : public CControl {
 public:
  explicit CScrollReorderListContainer(CView& view);

  // Back to the first item.
  void ResetScroll();

  void BindValue(ControlValue value) override;
  CView* GetInnerView() override { return &items_.view(); }

  bool OnKey(const KeyEvent& key) override;
  void OnCommand(Command command) override;
  void OnWidthChanged() override { FitViews(); }
  void OnHeightChanged() override { FitViews(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  void FitViews();
  void Drag(CView& item, Point wanted);
  void Drop();

  bool MoveFocus(Command direction);
  bool StepFocus(bool forward);
  bool FocusAndReveal(CView* target);

  CScrollArea& scroll_;
  CDragArea& items_;
  CReorderLineLayout& layout_;
  int extra_breadth_ = 0;
};

}  // namespace vantrel::gui
