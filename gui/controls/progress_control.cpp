#include "gui/controls/progress_control.h"

namespace vantrel::gui {
namespace {

constexpr int kComplete = 100;
constexpr int kBarInset = 1;

int PercentOf(uint64_t done, uint64_t maximum) {
  if (maximum == 0) maximum = kComplete;
  return static_cast<int>(std::min(done, maximum) * kComplete / maximum);
}

}  // namespace

CProgressControl::CProgressControl(CView& view) : CControl(view) {
  view.SetFill(true);
  view.SetBorder(true);
}

int CProgressControl::GetBarWidth() const { return percent_ * (view().GetWidth() - 2 * kBarInset) / kComplete; }

void CProgressControl::BindValue(ControlValue value) {
  CControl::BindValue(std::move(value));
  if (const auto* progress = std::get_if<Progress>(&GetValue()))
    percent_ = PercentOf(progress->done, progress->maximum);
  if (const auto* number = std::get_if<uint64_t>(&GetValue())) percent_ = PercentOf(*number, kComplete);
  view().SetNeedsRender();
}

void CProgressControl::SetEnableState(EnableState state) {
  if (state != GetEnableState()) view().SetNeedsRender();
  CControl::SetEnableState(state);
}

void CProgressControl::Draw(Canvas& canvas) {
  CControl::Draw(canvas);
  Rect bar = view().GetLocalBounds().Inflated(-kBarInset);
  bar.width = GetBarWidth();
  const Color colour = IsEnabled() ? theme::kAccent : OrElse(appearance().background.disabled, theme::kStrongLine);
  canvas.FillRoundRect(bar, theme::kCornerRadius - kBarInset, colour);
}

}  // namespace vantrel::gui
