/*
 * Turns clicks, the third button and two keys on a list row into reports of kRemove or kMark,
 * which go through ReportAction and are dropped while the row is disabled. Pointer events keep
 * on_indicator_ up to date, and a change of it repaints the mark at the right end. That mark has
 * two forms: UpdateStateColours shows pictures when the style gives both, and Draw strokes a cross
 * otherwise, so the two must keep testing HasIndicatorPictures the opposite way.
 */
#include "gui/controls/action_item_control.h"

#include "platform/uefi/text_input.h"

namespace vantrel::gui {
namespace {

constexpr int kRightStripWidth = 23;
constexpr int kIndicatorSize = 10;
constexpr int kIndicatorMargin = 5;
constexpr double kCrossStroke = 1.75;
constexpr uint8_t kSelectedTitleAlpha = 100;

}  // namespace

CActionItemControl::CActionItemControl(CView& view) : CButtonControl(view), indicator_(content_view().AddChild()) {
  indicator_.SetSize({kIndicatorSize, kIndicatorSize});
}

// The pictures are read before the base runs, because the base ends with UpdateStateColours, which
// is overridden here and uses them.
void CActionItemControl::OnApplyProperties(const CScaledStyle& style) {
  style.Read(prop::kIndicator, indicator_image_);
  style.Read(prop::kHoveredIndicator, hovered_indicator_image_);
  CButtonControl::OnApplyProperties(style);
  appearance().selected_text = appearance().text.focus;
}

void CActionItemControl::ReportAction(ItemAction action) {
  if (IsEnabled()) Report(on_action, action);
}

void CActionItemControl::Activate() {
  ReportAction(ItemAction::kMark);
  UpdateStateColours();
}

// In a content view 200 wide the strip starts at x 178 and is 23 wide. IsOnIndicator shifts its
// area by the same one unit.
bool CActionItemControl::IsInRightStrip(Point position) const {
  const Size size = content_view().GetSize();
  return Rect{size.width - kRightStripWidth + 1, 1, kRightStripWidth, size.height}.Contains(position);
}

// The area reaches further down than the picture, as the tip of the hand does not look like its hot spot.
bool CActionItemControl::IsOnIndicator(Point position) const {
  const Point corner = indicator_.GetPosition() + Point{1, 1};
  return Rect::At(corner, {kIndicatorSize, kIndicatorSize + kIndicatorMargin}).Contains(position);
}

// The base's OnClick would activate the row, so it is not called: a click left of the strip does
// nothing.
void CActionItemControl::OnClick(const PointerEvent& event) {
  if (IsInRightStrip(event.position)) ReportAction(ItemAction::kRemove);
}

void CActionItemControl::OnThirdButton(const PointerEvent& event) {
  if (!IsInRightStrip(event.position)) Activate();
}

// NOLINTBEGIN(bugprone-parent-virtual-call): a button would tell its owner of more than an item does.
bool CActionItemControl::OnKey(const KeyEvent& key) {
  // Select is consumed here, or the base would take it for a press and mark the row.
  if (key.action == KeyAction::kSelect) return true;
  if (key.scan != SCAN_DELETE && key.scan != SCAN_F4) return CControl::OnKey(key);
  ReportAction(key.scan == SCAN_DELETE ? ItemAction::kRemove : ItemAction::kMark);
  return true;
}

void CActionItemControl::OnFocusGained() {
  CControl::OnFocusGained();
  Report(on_focus_change, true);
  UpdateStateColours();
}

void CActionItemControl::OnFocusLost() {
  CControl::OnFocusLost();
  on_indicator_ = false;
  UpdateStateColours();
}
// NOLINTEND(bugprone-parent-virtual-call)

void CActionItemControl::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled()) return;
  // The base ignores moves within a hovered row, so crossing the indicator's edge has to be
  // noticed and painted here, before the base is called.
  if (const bool on = IsOnIndicator(event.position); std::exchange(on_indicator_, on) != on) UpdateStateColours();
  CButtonControl::OnPointerOver(event);
}

// The flag is cleared first, as the base repaints from it.
void CActionItemControl::OnPointerLeave(const PointerEvent& event) {
  on_indicator_ = false;
  CButtonControl::OnPointerLeave(event);
}

void CActionItemControl::UpdateStateColours() {
  CButtonControl::UpdateStateColours();
  GetInnerView()->SetAlpha(GetLook() == Look::kNormal && IsSelected() ? kSelectedTitleAlpha : kOpaque);
  const Picture& image = on_indicator_ ? hovered_indicator_image_ : indicator_image_;
  ShowPicture(indicator_, IsHovered() && HasIndicatorPictures() ? image : Picture());
  view().SetNeedsRender();
}

void CActionItemControl::Draw(Canvas& canvas) {
  CButtonControl::Draw(canvas);
  if (!IsHovered() || HasIndicatorPictures()) return;
  const Rect cross = indicator_.GetFrame().Translated(content_view().GetPosition()).Inflated(-1);
  Path path;
  path.MoveTo(ToPointF(cross.Origin())).LineTo(ToPointF({cross.Right(), cross.Bottom()}));
  path.MoveTo(ToPointF({cross.Right(), cross.y})).LineTo(ToPointF({cross.x, cross.Bottom()}));
  canvas.StrokePath(path, on_indicator_ ? theme::kDanger : theme::kMuted, kCrossStroke);
}

void CActionItemControl::OnWidthChanged() {
  CButtonControl::OnWidthChanged();
  // With a content width of 200 the indicator stands at x 185, which leaves 5 free at its right.
  indicator_.SetX(content_view().GetWidth() - kIndicatorSize - kIndicatorMargin);
}

void CActionItemControl::OnHeightChanged() {
  CButtonControl::OnHeightChanged();
  indicator_.SetY(content_view().GetHeight() / 2 - kIndicatorSize / 2);
}

}  // namespace vantrel::gui
