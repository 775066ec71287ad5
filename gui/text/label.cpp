#include "gui/text/label.h"

#include <algorithm>

#include "gui/render/view_painting.h"
#include "gui/runtime/runtime.h"
#include "gui/theme.h"

namespace vantrel::gui {
namespace {

constexpr int kFallbackFontSize = 12;
constexpr int kHeightPadding = 4;
constexpr int kShadowMargin = 4;
// Both how far the shadow is moved and how far it is blurred.
constexpr int kShadowSpread = kShadowMargin - 2;

}  // namespace

CLabel::CLabel(CView& view) : CViewController(view) { view.SetHasContent(true); }

void CLabel::SetText(TextView text) {
  if (text.empty() && source_.empty()) return;
  if (text != source_) {
    // Around the glyphs alone: a help line under a list of questions changes at every move of the selection, and
    // its box is several times larger than its text. A resize by FitView repaints the rest. A label that is being
    // made, or whose box waits to be repainted anyway, is not laid out for it.
    const bool pending = runtime().renderer().IsPending(view());
    const Rect was = pending ? Rect{} : DrawnBounds();
    source_ = text;
    text_ = CColoredText(source_);
    drawn_.reset();
    laid_.valid = false;
    if (pending) {
      view().SetNeedsRender();
    } else {
      view().SetNeedsRender(was.Union(DrawnBounds()));
    }
  }
  FitView();
}

void CLabel::FitView() {
  CView& own = view();
  const bool both = own.IsAutoSize();
  const int shadow = own.HasShadow() ? 2 * kShadowMargin : 0;
  if (both || own.IsAutoHeight()) {
    // A view that follows the text's width has only its parent's to wrap at.
    const CView& room = both && own.GetParent() ? *own.GetParent() : own;
    own.SetHeight(LayoutIn(room.GetSize()).TextHeight(text_.Plain()) + 2 * inset_.y + kHeightPadding + shadow);
  }
  if (both || (own.IsAutoWidth() && !own.IsAutoHeight())) {
    own.SetWidth(GetTextWidth() + 2 * inset_.x - width_reduction_ + shadow);
  }
}

Font CLabel::GetFont() const {
  if (!font_) font_ = runtime().fonts().Get(font_size_ > 0 ? font_size_ : kFallbackFontSize, font_file_);
  return *font_;
}

TextLayout CLabel::LayoutIn(Size size) const {
  const Rect box{inset_.x + text_offset_x_, inset_.y, size.width - 2 * inset_.x - width_reduction_,
                 size.height - 2 * inset_.y};
  return {GetFont(), box, multi_line_, word_wrap_, horizontal_, vertical_, tab_stop_};
}

bool CLabel::IsCut() const {
  if (text_.Plain().empty()) return false;
  const TextLayout layout = LayoutIn(view().GetSize());
  if (layout.box.width <= 0) return true;
  // The spacing below the last line may fall outside the box.
  const int room = multi_line_ ? std::max(1, (layout.box.height + TextLayout::kLineSpacing) / layout.LineHeight()) : 1;
  return layout.TextHeight(text_.Plain()) > room * layout.LineHeight();
}

std::optional<CColoredText> CLabel::CutText(const TextLayout& layout) const {
  // One line that is too wide ends in an ellipsis, and loses its colour escapes with the rest.
  if (multi_line_ || layout.box.width <= 0 || GetTextWidth() <= layout.box.width) return std::nullopt;
  return CColoredText(FitWithEllipsis(layout.font, text_.Plain(), layout.box.width, tab_stop_));
}

CLabel::Laid& CLabel::LaidOut(const TextLayout& layout, Size size) const {
  if (laid_.valid && laid_.size == size) return laid_;
  laid_.size = size;
  laid_.cut = CutText(layout);
  layout.SetLines(Shown(laid_).Plain(), laid_.lines, laid_.glyphs);
  laid_.valid = true;
  return laid_;
}

Rect CLabel::DrawnBounds() const {
  const Size size = view().GetSize();
  const bool shadow = view().HasShadow();
  const bool upright = IsUpright(view());
  if (drawn_ && drawn_->size == size && drawn_->shadow == shadow && drawn_->upright == upright) return drawn_->bounds;
  Rect bounds;
  if (!text_.Plain().empty()) {
    const TextLayout layout = LayoutIn(size);
    Laid& laid = LaidOut(layout, size);
    bounds = layout.GlyphBounds(Shown(laid).Plain(), laid.lines, laid.glyphs);
  }
  if (!bounds.IsEmpty() && shadow) {
    bounds = bounds.Union(bounds.Translated({kShadowSpread, kShadowSpread}).Inflated(kShadowSpread));
  }
  // Under a turn a glyph is drawn as a picture with a pixel to spare around it, and a turned view's picture is smoothed
  // into one more. Upright, a glyph covers its mask's box and no more: a help line repaints none of the rows above and
  // below its glyphs. The blurred shadow keeps its margin.
  if (!bounds.IsEmpty() && (shadow || !upright)) bounds = bounds.Inflated(2);
  drawn_ = Drawn{bounds, size, shadow, upright};
  return bounds;
}

void CLabel::Draw(Canvas& canvas) {
  if (text_.Plain().empty()) return;
  const Size size = view().GetSize();
  const TextLayout layout = LayoutIn(size);
  Laid& laid = LaidOut(layout, size);
  const CColoredText& shown = Shown(laid);
  if (view().HasShadow()) {
    const auto saved = canvas.Save();
    canvas.Translate({kShadowSpread, kShadowSpread});
    layout.DrawShadow(canvas, shown.Plain(), laid.lines, laid.glyphs, theme::kTextShadow, kShadowSpread);
  }
  layout.DrawText(canvas, shown, laid.lines, laid.glyphs, view().GetColour());
}

}  // namespace vantrel::gui
