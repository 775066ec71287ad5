#include "gui/containers/list_container.h"

#include "gui/runtime/runtime.h"

namespace vantrel::gui {
namespace {

template <Axes kAxes>
CView& AddScrollArea(CView& content) {
  return content.Add<CScrollArea>(kAxes).view();
}

}  // namespace

CListContainer::CListContainer(CView& view, Orientation orientation)
    : CItemContainer(view,
                     orientation == Orientation::kVertical ? AddScrollArea<Axes::kY> : AddScrollArea<Axes::kBoth>),
      layout_(items().SetLayout<CLinearLayout>()) {
  if (orientation == Orientation::kHorizontal) {
    layout_.SetOrientation(CLinearLayout::Direction::kHorizontal);
    items().SetAutoWidth(true);
  }
  items().SetAutoHeight(true);
  scroll_area().SetContent(items());
}

void CListContainer::OnApplyProperties(const CScaledStyle& style) {
  CItemContainer::OnApplyProperties(style);
  style.Read(prop::kStartOffset, start_offset_);
  style.Read(prop::kSpacing, spacing_);
  layout_.SetStartOffset(runtime().ScaleX(start_offset_));
  layout_.SetSpacing(runtime().ScaleX(spacing_));
  items().ArrangeChildren();
}

void CListContainer::OnWidthChanged() {
  CItemContainer::OnWidthChanged();
  if (!items().IsAutoWidth()) items().SetWidth(content_view().GetWidth());
  scroll_area().view().SetWidth(content_view().GetWidth());
}

void CListContainer::OnHeightChanged() {
  CItemContainer::OnHeightChanged();
  scroll_area().view().SetHeight(content_view().GetHeight());
}

void CListContainer::Reveal(CView* target, int margin, CScrollArea::Motion motion) const {
  const CView* item = ItemOf(target);
  if (!item) return;
  runtime().layouts().Flush();
  const bool fits = items().IsAutoWidth() ? item->GetWidth() <= content_view().GetWidth()
                                          : item->GetHeight() <= content_view().GetHeight();
  ScrollIntoView(scroll_area(), fits ? *item : *target, margin, motion);
}

}  // namespace vantrel::gui
