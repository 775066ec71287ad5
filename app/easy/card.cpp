/*
 * Builds a titled panel on the page's root; AddLine places text inside the panel in the card's own
 * coordinates, while PlaceOnPage adds the card's corner for controls that stand on the root.
 */
#include "app/easy/card.h"

namespace vantrel::app {

using namespace gui;

Card::Card(Page& page, Rect place, EFI_STRING_ID title)
    : place_(place), panel_(Add<CPageContainer>(page.root(), At(place), prop::kBackground.normal(theme::kPanel))) {
  CTextControl& heading = AddLine(theme::kGrid / 2, kTitleHeight - theme::kGrid / 2);
  heading.ApplyProperties(MakeStyle(prop::kFont(kSemiboldFont), prop::kText.normal(theme::kAccent)));
  page.SetCaption(heading, title);
}

CTextControl& Card::AddLine(int y, int height) const {
  return Add<CTextControl>(panel_, kCardText, At(kPadding, y, place_.width - 2 * kPadding, height));
}

}  // namespace vantrel::app
