#pragma once

#include "gui/containers/drag_area.h"
#include "gui/controls/control.h"
#include "gui/layouts/reorder_layout.h"

namespace vantrel::gui {

// Wrapped rows of items that the pointer can rearrange. The keyboard's focus order follows.
class CReorderListContainer final : public CControl {
 public:
  explicit CReorderListContainer(CView& view);

  CView* GetInnerView() override { return &items_.view(); }

  bool OnKey(const KeyEvent& key) override;
  void OnCommand(Command command) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  bool MoveFocus(Command direction);

  CDragArea& items_;
  CReorderGridLayout& layout_;
};

}  // namespace vantrel::gui
