#include "gui/containers/scroll_area.h"

#include <algorithm>

#include "gui/runtime/runtime.h"
#include "gui/theme.h"

namespace vantrel::gui {
namespace {

constexpr uint32_t kSlideMilliseconds = 100;
// About the screen's refresh of 60 Hz, which makes six frames of a slide.
constexpr uint32_t kSlideFrameMilliseconds = 17;
constexpr int kThumbWidth = 3;
constexpr int kThumbLaneWidth = 10;  // From the thumb's left edge to the area's right one.
constexpr int kMinThumbLength = 10;

// A view of its own, so that it lies above the rows, and a press on it is no click on a row.
class CScrollThumb final : public CViewController {
 public:
  explicit CScrollThumb(CView& view) : CViewController(view) {
    view.SetVisible(false);
    view.SetColour(theme::kMuted);
    view.SetAcceptsPointer(true);
  }

  void Draw(Canvas& canvas) override {
    canvas.FillRoundRect({0, 0, kThumbWidth, view().GetHeight()}, kThumbWidth / 2, view().GetColour());
  }
};

// How far to move the span from `start` to `end` to have it in a window from 0 to `room`.
int ShiftIntoWindow(int start, int end, int room, int margin) {
  if (start < 0) return margin - start;
  return end > room ? std::max(room - margin - end, -start) : 0;
}

}  // namespace

CScrollArea::CScrollArea(CView& view, Axes axes)
    : CViewController(view), scroller_(view, axes), slide_(view, kSlideMilliseconds, EaseInCubic) {
  view.SetClipChildren(true);
  view.SetAcceptsPointer(true);
  scroller_.SetTarget(nullptr);
  slide_.SetFrameInterval(kSlideFrameMilliseconds);
  slide_.on_step = [this](double share) {
    runtime().renderer().HoldShifts(*content_, share < 1);
    content_->SetPosition(
        {Interpolate(slide_from_.x, slide_to_.x, share), Interpolate(slide_from_.y, slide_to_.y, share)});
  };
}

void CScrollArea::SetContent(CView& content) {
  content_ = &content;
  scroller_.SetTarget(&content);
  if (scroller_.limits().axes == Axes::kY) thumb_ = &view().Add<CScrollThumb>().view();
  content.AddObserver(ViewEvent::kWidth | ViewEvent::kHeight, [this] { UpdateScrollBounds(); });
  content.AddObserver(ViewEvent::kY, [this] { PlaceThumb(); });
  UpdateScrollBounds();
}

void CScrollArea::UpdateScrollBounds() {
  if (!content_) return;
  // A slide to the end arrives at the end, though rows that are made on the way turn out taller or shorter.
  const bool to_end = slide_.IsRunning() && slide_to_.y < 0 && slide_to_.y == scroller_.limits().y.min;
  scroller_.limits().x = {view().GetWidth() - content_->GetWidth(), 0};
  scroller_.limits().y = {view().GetHeight() - content_->GetHeight(), 0};
  if (to_end) slide_to_.y = scroller_.limits().y.min;
  // Content that has shrunk would otherwise stay scrolled out of sight.
  slide_to_ = WithinBounds(slide_to_);
  const Point position = content_->GetPosition();
  if (const Point allowed = WithinBounds(position); allowed != position) content_->SetPosition(allowed);
  PlaceThumb();
}

Point CScrollArea::WithinBounds(Point position) const {
  return {Range{view().GetWidth() - content_->GetWidth(), 0}.Clamp(position.x),
          Range{view().GetHeight() - content_->GetHeight(), 0}.Clamp(position.y)};
}

void CScrollArea::ScrollTo(Point position, Motion motion) {
  if (!content_) return;
  scroller_.StopGlide();
  StopSlide();
  slide_from_ = content_->GetPosition();
  slide_to_ = WithinBounds(position);
  if (slide_to_ == slide_from_) return;
  if (motion == Motion::kAnimated) return slide_.Start();
  content_->SetPosition(slide_to_);
}

void CScrollArea::Reveal(const Rect& part, int margin, Motion motion) {
  if (!content_) return;
  const Point destination = Destination();
  const Rect at_rest = part.Translated(destination - content_->GetAbsolutePosition());
  const Axes axes = scroller_.limits().axes;
  const Point shift{HasX(axes) ? ShiftIntoWindow(at_rest.x, at_rest.Right(), view().GetWidth(), margin) : 0,
                    HasY(axes) ? ShiftIntoWindow(at_rest.y, at_rest.Bottom(), view().GetHeight(), margin) : 0};
  if (shift == Point{}) return scroller_.StopGlide();
  // A slide starts slowly, so one that a held key keeps restarting would never get anywhere.
  FinishScroll();
  ScrollTo(destination + shift, motion);
}

void CScrollArea::FinishScroll() {
  if (slide_.IsRunning()) ScrollTo(slide_to_);
}

void CScrollArea::MoveContent(Point shift) {
  if (!content_) return;
  if (slide_.IsRunning()) {
    slide_from_ = slide_from_ + shift;
    if (slide_to_.y != 0 && slide_to_.y != scroller_.limits().y.min) slide_to_ = WithinBounds(slide_to_ + shift);
  }
  content_->SetPosition(WithinBounds(content_->GetPosition() + shift));
}

void CScrollArea::PlaceThumb() {
  if (!thumb_) return;
  const int64_t room = view().GetHeight();
  const int64_t total = content_->GetHeight();
  thumb_->SetVisible(room > 0 && room < total);
  if (!thumb_->IsVisible()) return;
  const int length = std::max(static_cast<int>(room - (total - room) * room / total), kMinThumbLength);
  const auto top = static_cast<int>(std::min(-room * content_->GetY() / total, room - length));
  thumb_->SetFrame({view().GetWidth() - kThumbLaneWidth, top, kThumbLaneWidth, length});
}

void CScrollArea::StopSlide() {
  if (slide_.IsRunning()) runtime().renderer().HoldShifts(*content_, false);
  slide_.Stop();
}

void CScrollArea::OnPointerDown(const PointerEvent& event) {
  StopSlide();
  if (!thumb_ || event.under != thumb_) return scroller_.Begin();
  scroller_.BeginThumbDrag(static_cast<double>(content_->GetHeight()) / view().GetHeight());
}

void CScrollArea::OnPointerUp(const PointerEvent& event) {
  scroller_.End();
  CViewController::OnPointerUp(event);
}

void CScrollArea::OnCommand(Command command) {
  switch (command) {
    case Command::kCollapseAll:
    case Command::kExpandAll:
    case Command::kPointerEntered:
    case Command::kPointerLeft:
    case Command::kPopupClosed: return;
    default: return view().BubbleCommand(command);
  }
}

}  // namespace vantrel::gui
