#pragma once

#include "gui/theme.h"
#include "platform/graphics/canvas.h"

namespace vantrel::gui {

// The bar behind a row. The focus adds a mark at its left end, so that it does not rest on a shade alone.
inline void DrawRowHighlight(Canvas& canvas, const Rect& bar, Color colour, bool focused) {
  constexpr int kMarkWidth = 3;
  if (!IsSet(colour) || bar.IsEmpty()) return;
  canvas.FillRoundRect(bar, theme::kCornerRadius, colour);
  if (!focused) return;
  const Rect mark{bar.x, bar.y + theme::kCornerRadius, kMarkWidth, bar.height - 2 * theme::kCornerRadius};
  canvas.FillRoundRect(mark, kMarkWidth / 2, theme::kAccent);
}

}  // namespace vantrel::gui
