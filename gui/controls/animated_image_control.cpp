/*
 * Plays a transition between two layers: the back layer shows the current picture, and the front
 * layer shows the style's picture fading out over it.
 */
#include "gui/controls/animated_image_control.h"

namespace vantrel::gui {
namespace {

constexpr uint32_t kTransitionMilliseconds = 400;

}  // namespace

CAnimatedImageControl::CAnimatedImageControl(CView& view)
    : CLayeredControl(view), transition_(view, kTransitionMilliseconds) {
  transition_.on_step = [this](double share) { ShowStep(share); };
}

void CAnimatedImageControl::OnApplyProperties(const CScaledStyle& style) {
  CLayeredControl::OnApplyProperties(style);
  // The cover is a copy, so a later SetImageId changes the back picture alone.
  cover_ = appearance().image.normal;
}

void CAnimatedImageControl::SetImageId(uint16_t id) {
  appearance().image.normal.id = id;
  UpdateStateColours();
}

void CAnimatedImageControl::UpdateStateColours() {
  if (const Picture& image = appearance().image.normal) ShowPicture(back_layer(), image);
}

void CAnimatedImageControl::StartTransition() {
  // The first step is laid out before the animation starts, so that the finished layout is not
  // seen in between.
  ShowStep(0);
  transition_.Start();
}

void CAnimatedImageControl::ShowStep(double share) {
  const int width = content_view().GetWidth();
  // For a width of 200 the back layer slides from x 200 to 0, or grows from width 0 to 200.
  back_layer().SetX(grow_ ? 0 : Interpolate(width, 0, share));
  back_layer().SetWidth(grow_ ? Interpolate(0, width, share) : width);
  ShowPicture(front_layer(), grow_ || share >= 1 ? Picture() : cover_);
  front_layer().SetAlpha(static_cast<uint8_t>(Interpolate(kOpaque, 0, share)));
}

void CAnimatedImageControl::OnClick(const PointerEvent& /*event*/) {
  if (IsEnabled()) Notify(on_activate);
}

}  // namespace vantrel::gui
