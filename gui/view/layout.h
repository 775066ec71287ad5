#pragma once

#include <vector>

namespace vantrel::gui {

class CView;

// Places the children of the view that owns it (CView::SetLayout).
class CLayout {
 public:
  CLayout() = default;
  virtual ~CLayout() = default;
  CLayout(const CLayout&) = delete;
  CLayout& operator=(const CLayout&) = delete;

  // Unless overridden, these keep the item list and arrange the view.
  virtual void OnChildAdded(CView& view, CView& child);
  // The child has left the item list already.
  virtual void OnChildRemoved(CView& view, CView& child);

  // Appends a child of the view to the item list, which remembers an order while children are raised and lowered.
  void AddItem(CView& child) { items_.push_back(&child); }
  // Puts the children into the item list's order, and arranges them. Children that are not listed come first.
  virtual void ApplyOrder(CView& view);

 protected:
  // Called through CView::Arrange alone, which sees to it that the setters used here do not start it over.
  virtual void ArrangeChildren(CView& view) = 0;

  std::vector<CView*>& items() { return items_; }
  const std::vector<CView*>& items() const { return items_; }

 private:
  friend class CView;

  std::vector<CView*> items_;
};

}  // namespace vantrel::gui
