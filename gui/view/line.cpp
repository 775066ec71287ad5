#include "gui/view/line.h"

#include "gui/view/view.h"

namespace vantrel::gui {

CLine::CLine(CView& view, Style style) : CViewController(view), style_(style) { view.SetHasContent(true); }

void CLine::SetVertical(bool vertical) {
  if (std::exchange(vertical_, vertical) != vertical) view().SetNeedsRender();
}

void CLine::Draw(Canvas& canvas) {
  const Rect bounds = view().GetLocalBounds();
  const int width = bounds.width;
  const int height = bounds.height;
  const Color colour = view().GetColour();
  const auto fade = [&](int center_x, int radius, Color outer) {
    canvas.FillGradient(bounds, {ToPointF({center_x, height / 2}), radius, colour, outer});
  };
  switch (style_) {
    case Style::kEdge:
      return canvas.FillRect(vertical_ ? Rect{width - 1, 0, 1, height} : Rect{0, height - 1, width, 1}, colour);
    case Style::kSolid: return canvas.FillRect(bounds, colour);
    case Style::kFadeFromRight: return fade(width, width, kTransparent);
    case Style::kFadeFromLeft: return fade(0, width, colour.WithAlpha(0));
    case Style::kFadeFromCenter: return fade(width / 2, width / 2, kTransparent);
  }
}

}  // namespace vantrel::gui
