#pragma once

#include <type_traits>

#include "gui/view/command.h"
#include "gui/view/key_event.h"
#include "platform/graphics/canvas.h"
#include "platform/key_action.h"

namespace vantrel::gui {

class CControl;
class CView;
class CRuntime;

struct PointerEvent {
  // From the corner of the view that got the event first; it stays so on its way up the tree.
  Point position;
  // The view under the pointer, if any.
  CView* under = nullptr;
};

class CWidget;

// What a controller's Draw can paint, as told by the class that declares the Draw it inherits.
enum class ControllerDrawing : uint8_t { kNothing, kWidgetFrame, kOwn };

// Gives a view its looks and behaviour. Make one with `parent.Add<T>(arguments...)`, which calls
// `T(view, arguments...)` with a new view. The view owns its controller.
class CViewController {
 public:
  // The view's events arrive from here on, so a constructor may rely on its own overrides.
  explicit CViewController(CView& view);
  virtual ~CViewController() = default;
  CViewController(const CViewController&) = delete;
  CViewController& operator=(const CViewController&) = delete;

  CView& view() const { return view_; }
  CRuntime& runtime() const;
  // Null unless this is a control. For one particular class there is CView::ControllerAs.
  virtual CControl* AsControl() { return nullptr; }

  // Draws over the view's background, in the view's coordinates and clipped to it, if the view HasContent. It runs
  // whenever that part of the screen is repainted, so keep it cheap, and call SetNeedsRender when its result changes.
  virtual void Draw(Canvas& canvas) {}
  // Where Draw leaves only opaque pixels, whatever was below, in the view's coordinates: a parent's background need
  // not be filled there first. A view that IsOpaque needs none.
  virtual Rect OpaquePart() const { return {}; }

  // Unless overridden, these go on to the parent view.
  virtual void OnPointerDown(const PointerEvent& event);
  virtual void OnPointerUp(const PointerEvent& event);
  // For the focused view, when a press on another view ends. The position is relative to `event.under`.
  virtual void OnPointerUpOutside(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnThirdButton(const PointerEvent& event);
  // On every move over the view, not only the first.
  virtual void OnPointerOver(const PointerEvent& event);
  virtual void OnPointerLeave(const PointerEvent& event);

  // The pointer moved while the press that began on this view lasts.
  virtual void OnDrag(const PointerEvent& event) {}

  // True when the key was used; otherwise the ancestors are asked.
  virtual bool OnKey(const KeyEvent& key) { return false; }
  virtual void OnFocusGained() {}
  virtual void OnFocusLost() {}
  virtual void OnFocusHighlightChanged() {}

  // Also when the setter was given the value that the view already had.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(int id) {}
  virtual void OnCommand(Command command) {}

 private:
  CView& view_;
};

template <typename Controller>
constexpr ControllerDrawing DrawingOf() {
  using Draw = decltype(&Controller::Draw);
  if constexpr (std::is_same_v<Draw, void (CViewController::*)(Canvas&)>) return ControllerDrawing::kNothing;
  if constexpr (std::is_same_v<Draw, void (CWidget::*)(Canvas&)>) return ControllerDrawing::kWidgetFrame;
  return ControllerDrawing::kOwn;
}

}  // namespace vantrel::gui
