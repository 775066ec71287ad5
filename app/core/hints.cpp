#include "app/core/hints.h"

#include <algorithm>
#include <memory>

#include "app/core/session.h"
#include "gui/controls/image_button_control.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kWidestToolTip = 320;
constexpr auto kReportsHover = MakeStyle(prop::kReportHover(true));

// The FAQ's card: its picture, and the hint beside it.
constexpr Rect kFaqPlace{688, 608, 320, 104};
constexpr int kFaqPictureSide = 80;
constexpr int kFaqInset = 12;
constexpr int kFaqTextX = kFaqInset + kFaqPictureSide + kFaqInset;
constexpr Rect kFaqTextPlace{kFaqTextX, theme::kGrid, kFaqPlace.width - kFaqTextX - kFaqInset,
                             kFaqPlace.height - 2 * theme::kGrid};

constexpr auto kFaqCard =
    MakeStyle(At(kFaqPlace), prop::kFill(true), prop::kOutline(true), prop::kFillColour.normal(theme::kRaised),
              prop::kOutlineColour.normal(theme::kStrongLine));
constexpr auto kFaqText =
    MakeStyle(At(kFaqTextPlace), prop::kFontSize(theme::kSmallSize), prop::kTextVerticalAlign(Alignment::kCenter));

// Below the button or, where there is no room, above it; and always on the screen.
void ShowToolTip(CRuntime& runtime, const Rect& button, const Text& text) {
  CToolTip& tip = runtime.tool_tip();
  CView& box = tip.view();
  const int gap = runtime.ScaleY(theme::kGrid);
  // A pixel to spare on the right keeps the measured text on one line.
  const int fitting = MeasureText(tip.label().GetFont(), text) + 2 * CToolTip::kBorder + 1;
  box.SetWidth(std::min(fitting, runtime.ScaleX(kWidestToolTip)));
  tip.SetToolTipText(text);
  const Size screen = runtime.screen_size();
  const bool fits_below = button.Bottom() + gap + box.GetHeight() <= screen.height;
  box.SetPosition({std::min(button.x, screen.width - box.GetWidth() - gap),
                   fits_below ? button.Bottom() + gap / 2 : button.y - box.GetHeight() - gap / 2});
  box.SetVisible(true);
  // A readout of the fan chart sends the tip to the back when it is done; the pointer stays on top.
  box.BringToFront();
  runtime.pointer_sprite().view().BringToFront();
}

}  // namespace

void OnActivateWithToolTip(Page& page, CButtonControl& button, EFI_STRING_ID tool_tip, Action action) {
  button.ApplyProperties(kReportsHover);
  button.on_hover = [&session = page.session(), &button, tool_tip](bool inside) {
    CRuntime& runtime = session.runtime();
    if (inside) return ShowToolTip(runtime, button.view().GetBounds(), session.String(tool_tip));
    runtime.tool_tip().view().SetVisible(false);
  };
  button.on_activate = std::move(action);
}

namespace {

// Made when it is first shown, so that a page's first frame waits for neither its picture nor its text.
CView& AddFaqCard(Page& page) {
  auto& card = Add<CPageContainer>(page.root(), kFaqCard);
  Add<CImageButtonControl>(card, At(kFaqInset, kFaqInset, kFaqPictureSide, kFaqPictureSide),
                           prop::kImage.normal(pictures::kBarFaqHint));
  page.SetCaption(Add<CTextControl>(card, kFaqText), strings::kFaqHint);
  return card.view();
}

}  // namespace

void AttachFaqHint(Page& page, CButtonControl& button) {
  button.ApplyProperties(kReportsHover);
  const auto card = std::make_shared<CView*>(nullptr);
  const auto show = [&page, card] {
    if (*card == nullptr) *card = &AddFaqCard(page);
    (*card)->BringToFront();
    (*card)->SetVisible(true);
  };
  button.on_hover = [show, card](bool inside) {
    if (inside) return show();
    if (*card != nullptr) (*card)->SetVisible(false);
  };
  button.on_activate = show;
}

}  // namespace vantrel::app
