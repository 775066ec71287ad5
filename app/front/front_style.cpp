/*
 * Puts the common heading on a page's root and fits pictures into buttons. The heading's positions
 * are styles in layout pixels, while AddIcon scales its own frame to screen pixels.
 */
#include "app/front/front_style.h"

#include "app/core/session.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr auto kTitle =
    MakeStyle(At(kFrontMargin, 64, kFrontWidth, 56), prop::kFont(kSemiboldFont), prop::kFontSize(theme::kDisplaySize));
constexpr auto kHint = MakeStyle(At(kFrontMargin, 128, kFrontWidth, 48), prop::kText.normal(theme::kMuted));
constexpr auto kRule =
    MakeStyle(At(kFrontMargin, 696, kFrontWidth, theme::kRuleThickness), prop::kBackground.normal(theme::kLine));
// Starts 16 layout pixels below the top of the rule, so the two have to move together.
constexpr auto kNotice = MakeStyle(At(kFrontMargin, 712, kFrontWidth, 24), prop::kFontSize(theme::kSmallSize),
                                   prop::kText.normal(theme::kMuted));

}  // namespace

void AddFrontHeading(Page& page, EFI_STRING_ID title, EFI_STRING_ID hint) {
  page.root().view().SetBackgroundColour(theme::kGround);
  page.SetCaption(Add<CTextControl>(page.root(), kTitle), title);
  page.SetCaption(Add<CTextControl>(page.root(), kHint), hint);
  Add<CTextControl>(page.root(), kRule);
  page.SetCaption(Add<CTextControl>(page.root(), kNotice), strings::kMakerNotice);
}

void AddIcon(CButtonControl& button, Picture picture, Rect place) {
  const CRuntime& runtime = button.view().runtime();
  CView& icon = button.view().AddChild();
  // One factor for both sides keeps it square on a wide screen.
  const int side = runtime.ScaleY(place.height);
  // The centre follows the horizontal scale and the side the vertical one. With widths doubled and
  // heights unchanged, x 10, width 40 and height 40 give middle 60, side 40 and left edge 40.
  const int middle = runtime.ScaleX(place.x + place.width / 2);
  icon.SetFrame({middle - side / 2, runtime.ScaleY(place.y), side, side});
  ShowPicture(icon, picture);
}

}  // namespace vantrel::app
