#pragma once

#include <optional>

#include "gui/text/text_layout.h"
#include "gui/view/view.h"
#include "platform/uefi/base.h"

namespace vantrel::gui {

// Shows a text, which may hold colour escapes, in its view's colour, and with a shadow if the view has one.
//
// Only SetText fits an auto-sized view to the text: choose the font and the width first, or call FitView after them.
class CLabel final : public CViewController {
 public:
  explicit CLabel(CView& view);

  // With its escapes. The label keeps a copy.
  const Text& GetText() const { return source_; }
  void SetText(TextView text);
  // Resizes the view to the text in the directions that its auto-size flags name.
  void FitView();

  // In pixels; one that is not positive stands for a small default.
  int GetFontSize() const { return font_size_; }
  void SetFontSize(int size) { SetLook(font_size_, size); }
  // One of gui_fonts.h; none for the default font.
  void SetFontFile(std::optional<EFI_GUID> file) { SetLook(font_file_, file); }
  Font GetFont() const;
  // Of the whole text as one line.
  int GetTextWidth() const { return MeasureText(GetFont(), text_.Plain(), tab_stop_); }
  // Whether some of the text is lost: it needs more lines than the view has room for, or one line when it may have
  // only one.
  bool IsCut() const;
  // Where the text is drawn, in the view's coordinates.
  Rect GetInkBounds() const { return LayoutIn(view().GetSize()).InkBounds(text_.Plain()); }

  void SetHorizontalAlignment(TextAlign align) { SetLook(horizontal_, align); }
  void SetVerticalAlignment(TextAlign align) { SetLook(vertical_, align); }
  // Without the first, one line is drawn; without the second, lines end at any character.
  void SetMultiLine(bool on) { SetLook(multi_line_, on); }
  void SetWordWrap(bool on) { SetLook(word_wrap_, on); }

  // Kept free on both sides, and above and below.
  void SetInset(Point inset) { SetLook(inset_, inset); }
  // Narrows the text's box from the right.
  void SetWidthReduction(int pixels) { SetLook(width_reduction_, pixels); }
  // Moves the box to the right.
  void SetTextOffsetX(int pixels) { SetLook(text_offset_x_, pixels); }
  // In pixels: a tab moves the text on to the next multiple of it. Without one, a tab is a space.
  void SetTabStop(int pixels) { SetLook(tab_stop_, pixels); }

  void Draw(Canvas& canvas) override;

 private:
  template <typename T>
  void SetLook(T& field, const T& value) {
    if (field == value) return;
    field = value;
    font_.reset();
    drawn_.reset();
    laid_.valid = false;
    view().SetNeedsRender();
  }

  // For a view of this size.
  TextLayout LayoutIn(Size size) const;
  // What Draw shows in place of a line that is too wide, if anything.
  std::optional<CColoredText> CutText(const TextLayout& layout) const;
  // The text as `layout`, which is LayoutIn(size), sets it, laid out again only when the text, a look or the size
  // has changed since the last call.
  struct Laid {
    Size size;
    // What is drawn in place of the text, when its one line is cut.
    std::optional<CColoredText> cut;
    TextLines lines;
    GlyphRun glyphs;
    bool valid = false;
  };
  Laid& LaidOut(const TextLayout& layout, Size size) const;
  const CColoredText& Shown(const Laid& laid) const { return laid.cut ? *laid.cut : text_; }
  // Around every pixel that Draw touches, in the view's coordinates.
  Rect DrawnBounds() const;

  Text source_;
  CColoredText text_;
  int font_size_ = 18;
  std::optional<EFI_GUID> font_file_;
  TextAlign horizontal_ = TextAlign::kStart;
  TextAlign vertical_ = TextAlign::kCenter;
  bool multi_line_ = true;
  bool word_wrap_ = true;
  Point inset_;
  int width_reduction_ = 0;
  int text_offset_x_ = 0;
  int tab_stop_ = 0;
  // DrawnBounds of the text and looks above, in a view of that size, shadow and turn. Kept from one SetText to the
  // next, which then need not lay out the old text again.
  struct Drawn {
    Rect bounds;
    Size size;
    bool shadow = false;
    bool upright = true;
  };
  mutable std::optional<Drawn> drawn_;
  // The font of the size and file above, looked up at its first use rather than at each paint.
  mutable std::optional<Font> font_;
  mutable Laid laid_;
};

}  // namespace vantrel::gui
