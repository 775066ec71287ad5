#pragma once

#include "gui/controls/control.h"
#include "gui/motion/animation.h"

namespace vantrel::gui {

// The first two choose the frames; the others keep them and set the pace alone.
enum class AnimationStyle : uint8_t { kFastTurn, kSlowTurn, kQuickPace, kCrawlingPace = 4, kMediumPace };

// One picture of its image set, stretched over the control, or else a fan that can turn.
class CImageControl final : public CControl {
 public:
  explicit CImageControl(CView& view);

  // 0 for the fan.
  void SetImageId(uint16_t id);
  uint16_t GetShownImageId() const;
  void SetAnimationStyle(AnimationStyle style);
  void RunAnimation(bool run);

  CView* GetInnerView() override { return &view(); }
  void Draw(Canvas& canvas) override;

 private:
  int FrameCount() const;

  CAnimation animation_;
  uint16_t image_id_ = 0;
  int frame_ = 0;
  bool slow_turn_ = false;
};

}  // namespace vantrel::gui
