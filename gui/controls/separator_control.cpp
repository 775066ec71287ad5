#include "gui/controls/separator_control.h"

#include "gui/view/line.h"

namespace vantrel::gui {
namespace {

constexpr int kThickness = 2;

}  // namespace

CSeparatorControl::CSeparatorControl(CView& view) : CControl(view), line_(content_view().Add<CLine>().view()) {
  // Nothing to choose: the row that holds it is not to light up under the pointer.
  view.SetAcceptsPointer(false);
  appearance().text.normal = theme::kLine;
  line_.SetColour(theme::kLine);
}

void CSeparatorControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  line_.SetColour(OrElse(appearance().text.normal, theme::kLine));
}

void CSeparatorControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  line_.SetWidth(content_view().GetWidth());
}

void CSeparatorControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  line_.SetHeight(kThickness);
  line_.SetY(content_view().GetHeight() / 2);
}

}  // namespace vantrel::gui
