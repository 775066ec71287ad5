#include "gui/text/tool_tip.h"

#include "gui/runtime/runtime.h"
#include "gui/theme.h"

namespace vantrel::gui {
namespace {

constexpr int kFontSize = 12;
constexpr int kTextWidth = 300;
constexpr Size kInitialSize{100, 100};

}  // namespace

CToolTip::CToolTip(CView& view) : CViewController(view), label_(view.Add<CLabel>()) {
  view.SetVisible(false);
  view.SetBackgroundColour(theme::kHovered);
  view.SetSize(kInitialSize);

  label_.SetFontSize(runtime().ScaleY(kFontSize));
  CView& text = label_.view();
  text.SetColour(theme::kText);
  text.SetAutoHeight(true);
  text.SetPosition({kBorder, kBorder});
  text.SetWidth(kTextWidth);
}

void CToolTip::SetToolTipText(TextView text) {
  label_.SetText(text);
  view().SetSize(label_.view().GetFrame().Inflated(kBorder).GetSize());
}

void CToolTip::OnWidthChanged() { label_.view().SetWidth(view().GetWidth() - 2 * kBorder); }

}  // namespace vantrel::gui
