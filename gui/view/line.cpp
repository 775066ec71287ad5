/*
 * Fills a view with its colour, marking it as having content so that Draw runs.
 */
#include "gui/view/line.h"

#include "gui/view/view.h"

namespace vantrel::gui {

CLine::CLine(CView& view) : CViewController(view) { view.SetHasContent(true); }

void CLine::Draw(Canvas& canvas) { canvas.FillRect(view().GetLocalBounds(), view().GetColour()); }

}  // namespace vantrel::gui
