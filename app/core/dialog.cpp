/*
 * Builds a dialog as a card on a dimmed page, with a title, a body, a row of buttons and an
 * optional footer stacked inside. The constructor, SetBodyHeight, AddButton and AddFooter each end
 * in LayOut, which places the row under the body, fits the card's height around it and centres the
 * card. Style values are in layout pixels, but LayOut works in screen pixels and so scales its
 * gaps.
 */
#include "app/core/dialog.h"

#include <algorithm>

#include "app/core/session.h"
#include "gui/containers/animated_page_container.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kTitleHeight = 8 * theme::kGrid;
constexpr int kButtonWidth = 15 * theme::kGrid;
constexpr int kButtonHeight = theme::kRowHeight;

constexpr auto kCard = MakeStyle(prop::kFill(true), prop::kOutline(true), prop::kFillColour.normal(theme::kPanel),
                                 prop::kOutlineColour.normal(theme::kLine), prop::kNavigation(PageNavigation::kWrap));
constexpr auto kTitle = MakeStyle(prop::kFont(kSemiboldFont), prop::kFontSize(theme::kHeadingSize),
                                  prop::kTextVerticalAlign(Alignment::kCenter));
constexpr auto kButton = MakeStyle(At(0, 0, kButtonWidth, kButtonHeight), prop::kFontSize(theme::kBodySize));

// Tab goes round its controls; any other page would pass that on.
class CCard final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void OnCommand(Command command) override {
    if (command != Command::kTab) return CPageContainer::OnCommand(command);
    // Handled as the "next" key, Tab stays within the card, whose wrapping navigation leads from
    // the last control back to the first.
    OnKey(KeyAction::kNext);
  }
};

}  // namespace

Dialog::Dialog(Session& session, Text title, Size body_size)
    : Page(session, session.runtime().content().Add<CAnimatedPageContainer>()),
      card_(Add<CCard>(root(), kCard, prop::kWidth(body_size.width + 2 * kPadding))),
      title_(Add<CTextControl>(card_, kTitle, At(kPadding, 0, body_size.width, kTitleHeight))),
      body_(Add<CPageContainer>(card_, At(kPadding, kTitleHeight, body_size.width, body_size.height))),
      buttons_(Add<CPageContainer>(card_, At(kPadding, 0, body_size.width, 0))) {
  root().view().SetBackgroundColour(theme::kScrim);
  card_.UpdateStateColours();
  SetTitle(std::move(title));
  LayOut();
}

void Dialog::SetBodyHeight(int height) {
  body_.view().SetHeight(height);
  LayOut();
}

CButtonControl& Dialog::AddButton(EFI_STRING_ID caption, Action action) {
  auto& button = Add<CButtonControl>(buttons_, kButton);
  // A long translation widens the button.
  const int width = MeasureText(button.label().GetFont(), session().String(caption));
  // The style's width is the minimum, so short captions give buttons of equal width.
  button.view().SetWidth(std::max(button.view().GetWidth(), width + session().runtime().ScaleX(kPadding)));
  SetCaption(button, caption);
  button.on_activate = std::move(action);
  // The row starts with height 0, which LayOut takes to mean that there are no buttons. The height
  // must therefore be set before the call.
  buttons_.view().SetHeight(button.view().GetHeight());
  LayOut();
  return button;
}

CPageContainer& Dialog::AddFooter(int width) {
  footer_ = &Add<CPageContainer>(card_, At(kPadding, 0, width, kButtonHeight));
  LayOut();
  return *footer_;
}

void Dialog::Close() { session().navigator().Close(*this); }

void Dialog::LayOut() {
  const CRuntime& runtime = session().runtime();
  CView& row = buttons_.view();
  int right = row.GetWidth();
  // Buttons are placed from the last one leftwards, so the newest stands at the right edge. In a
  // row 600 wide, with buttons of 120 and a gap of 16, they start at 480 and 344.
  for (CView* button = row.GetLastChild(); button; button = button->GetPreviousSibling()) {
    if (!ControlOf(button)) continue;
    button->SetX(right - button->GetWidth());
    right = button->GetX() - runtime.ScaleX(2 * theme::kGrid);
  }
  const int padding = runtime.ScaleY(kPadding);
  // An empty row adds no gap of its own, so a dialog without buttons has a single padding below
  // its body.
  row.SetY(body_.view().GetFrame().Bottom() + (row.GetHeight() != 0 ? padding : 0));
  if (footer_) footer_->view().SetY(row.GetY());
  CView& card = card_.view();
  card.SetHeight(row.GetFrame().Bottom() + padding);
  const Size screen = runtime.screen_size();
  // The position depends on the card's new height, so this comes last: a 400 by 300 card on a 1024
  // by 768 screen goes to 312, 234.
  card.SetPosition({(screen.width - card.GetWidth()) / 2, (screen.height - card.GetHeight()) / 2});
}

}  // namespace vantrel::app
