#include "gui/controls/image_control.h"

#include "gui/runtime/runtime.h"
#include "resources/picture_ids.h"

namespace vantrel::gui {
namespace {

constexpr uint32_t kDefaultPeriodMs = 50;
constexpr uint32_t kQuickPeriodMs = 33;
constexpr uint32_t kMediumPeriodMs = 62;
constexpr uint32_t kCrawlingPeriodMs = 500;

// The ids of a turn count down.
constexpr int kFastFrames = pictures::kFanFast0 - pictures::kFanFast5 + 1;
constexpr int kSlowFrames = pictures::kFanSlow0 - pictures::kFanSlow9 + 1;

}  // namespace

CImageControl::CImageControl(CView& view) : CControl(view), animation_(view, kDefaultPeriodMs) {
  animation_.SetRepeat(CAnimation::Repeat::kForever);
  animation_.on_end = [this] {
    frame_ = (frame_ + 1) % FrameCount();
    if (image_id_ == 0) this->view().SetNeedsRender();
  };
}

int CImageControl::FrameCount() const { return slow_turn_ ? kSlowFrames : kFastFrames; }

void CImageControl::SetImageId(uint16_t id) {
  if (std::exchange(image_id_, id) != id) view().SetNeedsRender();
}

uint16_t CImageControl::GetShownImageId() const {
  if (image_id_ != 0) return image_id_;
  // The frame may be one of the longer turn's.
  return (slow_turn_ ? pictures::kFanSlow0 : pictures::kFanFast0) - frame_ % FrameCount();
}

void CImageControl::SetAnimationStyle(AnimationStyle style) {
  switch (style) {
    case AnimationStyle::kFastTurn:
    case AnimationStyle::kSlowTurn:
      slow_turn_ = style == AnimationStyle::kSlowTurn;
      view().SetNeedsRender();
      [[fallthrough]];
    case AnimationStyle::kQuickPace: return animation_.SetDuration(kQuickPeriodMs);
    case AnimationStyle::kCrawlingPace: return animation_.SetDuration(kCrawlingPeriodMs);
    case AnimationStyle::kMediumPace: return animation_.SetDuration(kMediumPeriodMs);
  }
}

void CImageControl::RunAnimation(bool run) {
  if (!run) return animation_.Stop();
  animation_.Start();
}

void CImageControl::Draw(Canvas& canvas) {
  CControl::Draw(canvas);
  const Bitmap* image = runtime().images().GetImageById(appearance().image.normal.source, GetShownImageId());
  if (image) canvas.DrawBitmapScaled(*image, view().GetLocalBounds());
}

}  // namespace vantrel::gui
