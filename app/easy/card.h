// The panels that the easy page is made of, and the lines of text on them.
#pragma once

#include "app/core/page.h"
#include "gui/text/gui_fonts.h"

namespace vantrel::app {

class Card {
 public:
  static constexpr int kPadding = 2 * gui::theme::kGrid;
  static constexpr int kTitleHeight = 5 * gui::theme::kGrid;

  Card(Page& page, Rect place, EFI_STRING_ID title);

  gui::CPageContainer& panel() const { return panel_; }
  // A line of text across the card, at this distance from its top.
  gui::CTextControl& AddLine(int y, int height = 24) const;
  // Where a control that the user can reach stands. These are the page's own children, so that Tab walks them all.
  auto PlaceOnPage(int x, int y, int width, int height) const { return At(place_.x + x, place_.y + y, width, height); }

 private:
  Rect place_;
  gui::CPageContainer& panel_;
};

inline constexpr auto kCardText = gui::MakeStyle(gui::prop::kFontSize(gui::theme::kSmallSize),
                                                 gui::prop::kTextVerticalAlign(gui::Alignment::kCenter));
inline constexpr auto kCardNote = gui::MakeStyle(kCardText, gui::prop::kFontSize(gui::theme::kCaptionSize),
                                                 gui::prop::kText.normal(gui::theme::kMuted));
inline constexpr auto kCardFigure = gui::MakeStyle(kCardText, gui::prop::kFontSize(gui::theme::kHeadingSize));
inline constexpr auto kCardButton =
    gui::MakeStyle(gui::prop::kFontSize(gui::theme::kSmallSize), gui::prop::kTextAlign(gui::Alignment::kCenter));

}  // namespace vantrel::app
