#pragma once

#include "gui/containers/item_container.h"
#include "gui/containers/scroll_area.h"
#include "gui/layouts/linear_layout.h"

namespace vantrel::gui {

// A line of items in a scroll area: what the vertical and the horizontal list share.
class CListContainer : public CItemContainer {
 public:
  CScrollArea& scroll_area() const { return *items().GetParent()->ControllerAs<CScrollArea>(); }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CListContainer(CView& view, Orientation orientation);

  void OnApplyProperties(const CScaledStyle& style) override;

  // In layout pixels. It is also kept between an item that is scrolled into sight and the edge.
  int spacing() const { return spacing_; }
  // Scrolls to the whole item around `target` or, if that is too large, to `target`. Nothing for a view elsewhere.
  void Reveal(CView* target, int margin, CScrollArea::Motion motion = CScrollArea::Motion::kAnimated) const;

 private:
  CLinearLayout& layout_;
  int start_offset_ = 0;
  int spacing_ = 0;
};

}  // namespace vantrel::gui
