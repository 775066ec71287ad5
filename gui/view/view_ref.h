#pragma once

#include <memory>

namespace vantrel::gui {

class CView;

// Names a view without keeping it: null from the moment that the view, or one above it, is removed. Keep one of these
// to any view that is not your own or a part of it.
class CViewRef {
 public:
  CViewRef() = default;
  CViewRef(CView* view);  // NOLINT(google-explicit-constructor): it stands in for a pointer.

  CView* get() const { return cell_ ? *cell_ : nullptr; }
  CView* operator->() const { return get(); }
  CView& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const CView* view) const { return get() == view; }

 private:
  std::shared_ptr<CView*> cell_;
};

}  // namespace vantrel::gui
