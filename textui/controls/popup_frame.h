#pragma once

#include <vector>

#include "textui/controls/text_control.h"

namespace vantrel::textui {

// A framed box in the middle of the screen, in the colour scheme's popup colours.
class PopupFrame : public TextControl {
 public:
  enum class Layout : uint8_t {
    // One box with a shadow, and the title on its top border.
    kBox,
    // A title bar above the box and a legend below it, both outside its bounds.
    kPanels,
  };

  explicit PopupFrame(TextUi& ui, Layout layout = Layout::kBox);

  void Draw() override;

  const Text& title() const { return title_; }
  void SetTitle(TextView title) { title_ = title; }
  void SetLegend(TextView legend) { legend_ = legend; }

 protected:
  // The columns that a popup too wide for the screen leaves free.
  static constexpr int kScreenMargin = 10;
  // The border and a blank column, on both sides.
  static constexpr int kSidePadding = 4;

  int Columns(TextView text) const;
  int WidestLine(TextView text) const;
  TextView Cut(TextView text, int columns) const;
  // The text, or as much as fits with "..." after it.
  Text Shortened(TextView text, int columns) const;

  // Centred between blanks in the attributes that the cells have, and shortened with "..." to `columns`.
  void DrawCaption(int row, TextView text, int columns);
  // A line from the left border, `length` cells long with it. One that is as wide as the box joins the right border.
  void DrawSeparator(int row, int length);

  virtual void DrawTitle(int row);

 private:
  void DrawPanels();

  Layout layout_;
  Text title_;
  Text legend_;
};

}  // namespace vantrel::textui
