#pragma once

#include "gui/motion/kinetic_scroller.h"
#include "gui/view/view.h"

namespace vantrel::gui {

// A window on a larger view, which the pointer drags and throws. One that scrolls along y alone shows a thumb.
class CScrollArea final : public CViewController {
 public:
  enum class Motion : uint8_t { kAtOnce, kAnimated };

  CScrollArea(CView& view, Axes axes);

  // A child of this view. Once for each area.
  void SetContent(CView& content);
  // Takes the content back within its bounds. A change of either size does this unasked.
  void UpdateScrollBounds();

  // Puts the content at `position`, or as near as its bounds allow. It ends any other movement.
  void ScrollTo(Point position, Motion motion = Motion::kAtOnce);
  // Scrolls to have `part`, given on the screen, `margin` inside the edge that hides it. The top left corner wins.
  void Reveal(const Rect& part, int margin, Motion motion);
  // Lets an animated scroll arrive now.
  void FinishScroll();
  // Moves the content, and a slide with it, as when what lies above the sight has turned out taller or shorter than
  // was thought. A slide to either end still arrives there.
  void MoveContent(Point shift);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateScrollBounds(); }
  void OnHeightChanged() override { UpdateScrollBounds(); }
  void OnCommand(Command command) override;

 private:
  // Where the content is, or will be when the animated scroll has arrived.
  Point Destination() const { return slide_.IsRunning() ? slide_to_ : content_->GetPosition(); }
  Point WithinBounds(Point position) const;
  void PlaceThumb();
  // The screen's pixels have moved with each step of the slide, and the frame's are let catch up.
  void StopSlide();

  CKineticScroller scroller_;
  CAnimation slide_;
  Point slide_from_;
  Point slide_to_;
  CView* content_ = nullptr;
  CView* thumb_ = nullptr;
};

}  // namespace vantrel::gui
