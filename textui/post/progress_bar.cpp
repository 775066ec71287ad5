#include "textui/post/progress_bar.h"

namespace vantrel::textui {
namespace {

constexpr Color kBarColor{0xFFC0C0C0};
constexpr int kBorder = 2;

}  // namespace

EFI_STATUS ProgressBar::Configure(const Rect& area, size_t steps) {
  if (steps == 0 || area.width < 0) return EFI_INVALID_PARAMETER;
  step_ = static_cast<int>(area.width / steps);
  area_ = area;
  area_.width = static_cast<int>(steps * step_);
  screen_ready_ = false;
  configured_ = true;
  return EFI_SUCCESS;
}

void ProgressBar::AdvanceProgressBar(bool logo_shown) {
  filled_ += step_;
  if (!logo_shown || !screen_ready_ || filled_ > area_.width) return;

  // What stays empty is cut out of a full bar, which leaves the border and the filled part.
  const Rect unfilled = Rect::FromEdges(area_.x + static_cast<int>(filled_), area_.y, area_.Right(), area_.Bottom());
  graphics_.Fill(area_, kBarColor);
  graphics_.Fill(unfilled.Intersection(area_.Inflated(-kBorder)), kBlack);
}

}  // namespace vantrel::textui
