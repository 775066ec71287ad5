/*
 * Builds the bars above and below a page from constant tables of buttons, with one pair of tables
 * for the easy mode and one for the other. AddTopBar and AddBottomBar choose the table by the
 * page's mode and hand it to a CButtonRow. The row makes a button for each entry in use, has
 * Connect attach its action or hint, and lays the buttons out by the width of their captions.
 * Changed captions, as after a switch of language, cause a new layout.
 */
#include "app/advanced/bar_buttons.h"

#include <span>

#include "app/core/hints.h"
#include "app/core/session.h"
#include "app/dialogs/choice_popups.h"
#include "app/dialogs/date_time_page.h"
#include "app/easy/easy_page.h"
#include "app/exits/exit_hot_keys.h"
#include "app/exits/save_page.h"
#include "app/fans/fan_page.h"
#include "app/favourites/favourites_page.h"
#include "app/search/search_page.h"
#include "gui/controls/clock_control.h"
#include "gui/controls/image_button_control.h"
#include "platform/board_items.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

struct BarButton {
  // Also serves as the entry's key: Fill and Connect recognise the FAQ button by it, and kToolTips
  // is searched by it.
  EFI_STRING_ID caption;
  uint16_t icon;
  // A button without one is left out. `button` is where a popup hangs from.
  void (*action)(Session& session, const CView& button);
};

using Buttons = std::span<const BarButton>;

// Fits a function that needs no button to hang from into the table's signature. The function is a
// template argument, so the result is a plain function pointer that a constexpr table can hold.
template <void (*kOpen)(Session&)>
void Opens(Session& session, const CView&) {
  kOpen(session);
}

// Shown from left to right in this order. kEasyTopButtons picks entries by position, so a line
// inserted here shifts what the easy mode shows.
constexpr BarButton kTopButtons[] = {
    {strings::kLanguageButton, pictures::kBarLanguage, ShowLanguagePopup},

    {strings::kFavouritesButton, pictures::kBarFavourites, Opens<ShowFavoritesPage>},

    {strings::kFanControlButton, pictures::kBarFans, Opens<OpenFanPage>},

    {strings::kSearchButton, pictures::kBarSearch, Opens<OpenSearch>},

    {strings::kLightingButton, pictures::kBarLighting, ShowLedPopup},
};

// The FAQ entry has no action but is still shown, as it works through a hint. kEasyBottomButtons
// takes it by its position, 3.
constexpr BarButton kBottomButtons[] = {
    {strings::kLastModifiedButton, pictures::kBarHistory, Opens<OpenChangeLogPage>},

    {strings::kQikModeButton, pictures::kBarMode, Opens<ToggleQikMode>},

    {strings::kHotKeysButton, pictures::kBarKeys, Opens<HelpHotKey>},

    {strings::kFaqButton, pictures::kBarFaq, nullptr},
};

// A caption that is not listed gets a button without a tool tip.
constexpr std::pair<EFI_STRING_ID, EFI_STRING_ID> kToolTips[] = {
    {strings::kLanguageButton, strings::kLanguageToolTip},
    {strings::kFavouritesButton, strings::kFavouritesToolTip},
    {strings::kFanControlButton, strings::kFanControlToolTip},
    {strings::kSearchButton, strings::kSearchTitle},
    {strings::kLightingButton, strings::kLightingToolTip},
    {strings::kHotKeysButton, strings::kHotKeysToolTip},
};

constexpr BarButton kEasyTopButtons[] = {kTopButtons[0], kTopButtons[3], kTopButtons[4]};

constexpr BarButton kEasyBottomButtons[] = {
    {strings::kEasyDefaultsButton, pictures::kBarHistory, Opens<LoadOptimizedDefaultsHotKey>},
    {strings::kEasySaveButton, pictures::kBarSave, Opens<SaveHotKey>},
    {strings::kEasyAdvancedButton, pictures::kBarMode, Opens<ToggleQikMode>},
    kBottomButtons[3],
};

constexpr int kMargin = 2 * theme::kGrid;
constexpr int kIconSize = 18;
constexpr int kButtonFontSize = 13;
// The icon begins one grid unit in, and six layout pixels separate it from the text.
constexpr int kTextIndent = theme::kGrid + kIconSize + 6;

// The top bar: a row of the maker's logo, the setup's title and the mode's name, the buttons below them, and the clock
// at the right.
constexpr int kTitleRowTop = 12;
constexpr int kTitleRowHeight = 24;
// Places in the title row are fixed: without the logo, the title still starts at 216.
constexpr Rect kMakerLogo{32, kTitleRowTop, 168, kTitleRowHeight};
constexpr Rect kSetupTitle{216, kTitleRowTop, 104, kTitleRowHeight};
constexpr Rect kModeName{334, kTitleRowTop, 400, kTitleRowHeight};
constexpr Rect kTopButtonRow{kMargin + theme::kGrid, 44, 808, theme::kControlHeight};
constexpr Rect kClock{840, 16, 176, 48};

constexpr auto kBar = MakeStyle(prop::kBackground.normal(theme::kPanel));
// The width is provisional. LayOut replaces it once the caption can be measured.
constexpr auto kButton = MakeStyle(At(0, 0, kLayoutScreen.width, theme::kControlHeight),
                                   prop::kFontSize(kButtonFontSize), prop::kTextX(kTextIndent),
                                   prop::kFillColour.normal(theme::kPanel), prop::kOutlineColour.normal(theme::kPanel));

void Connect(Page& page, CButtonControl& button, const BarButton& entry) {
  // Must come before the action is wrapped, since this entry's function pointer is null.
  if (entry.caption == strings::kFaqButton) return AttachFaqHint(page, button);
  // The entry is kept by reference and used at activation, so it must outlive the page. The tables
  // do, having static storage.
  const Action action = [&page, &button, &entry] { entry.action(page.session(), button.view()); };
  for (const auto& [caption, tool_tip] : kToolTips) {
    if (caption == entry.caption) return OnActivateWithToolTip(page, button, tool_tip, action);
  }
  button.on_activate = action;
}

// Buttons side by side, each as wide as its caption in the language of the moment.
class CButtonRow final : public CPageContainer {
 public:
  using CPageContainer::CPageContainer;

  void Fill(Page& page, Buttons buttons, Alignment side) {
    side_ = side;
    for (const BarButton& entry : buttons) {
      if (!entry.action && entry.caption != strings::kFaqButton) continue;
      auto& button = Add<CButtonControl>(*this, kButton);
      CView& icon = button.view().AddChild();
      // Width and height both use the vertical scale, which keeps the icon square where the two
      // scales differ.
      const int size = runtime().ScaleY(kIconSize);
      icon.SetFrame({runtime().ScaleX(theme::kGrid), (button.view().GetHeight() - size) / 2, size, size});
      ShowPicture(icon, entry.icon);
      // Observing before the caption is set catches the first change of width as well as later
      // ones. The button joins buttons_ last, so a layout set off here does not count it yet, and
      // the call after the loop covers them all.
      button.label().view().AddObserver(ViewEvent::kWidth, [this] { LayOut(); });
      page.SetCaption(button, entry.caption);
      Connect(page, button, entry);
      buttons_.push_back(&button);
    }
    LayOut();
  }

 private:
  // The first pass sizes the buttons and adds up their widths, the second places them. With kEnd,
  // widths of 100, 120 and 80 in a row 656 wide start at 356, 456 and 576 and end exactly at 656.
  void LayOut() {
    int x = 0;
    for (CButtonControl* button : buttons_) {
      // The text's width is used as measured, while the indent and the gap at the end are layout
      // pixels and need scaling.
      button->view().SetWidth(button->label().GetTextWidth() + runtime().ScaleX(kTextIndent + theme::kGrid));
      x += button->view().GetWidth();
    }
    x = side_ == Alignment::kEnd ? view().GetWidth() - x : 0;
    for (CButtonControl* button : buttons_) {
      button->view().SetX(x);
      x += button->view().GetWidth();
    }
  }

  std::vector<CButtonControl*> buttons_;
  Alignment side_ = Alignment::kStart;
};

bool ShowsMakerLogo() {
  // If the item cannot be read, an empty one stands in, and its zero flag lets the logo show.
  return kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>().value_or(BOARD_ITEM_CONTROL{}).HideMakerLogo == 0;
}

}  // namespace

void AddTopBar(Page& page) {
  // AdvancedPage calls this while its members are being initialised. Its base is complete by then,
  // so mode() already reaches its own override. From the constructor of Page it would not.
  const bool easy = page.mode() == SetupMode::kEasy;
  auto& bar = Add<CPageContainer>(page.root(), kBar, At(0, 0, kLayoutScreen.width, kTopBarHeight));
  if (ShowsMakerLogo()) Add<CImageButtonControl>(bar, At(kMakerLogo), prop::kImage.normal(pictures::kBarMakerLogo));
  Add<CImageButtonControl>(bar, At(kSetupTitle), prop::kImage.normal(pictures::kBarTitle));
  page.SetCaption(
      Add<CTextControl>(bar, At(kModeName), prop::kTextVerticalAlign(Alignment::kCenter), prop::kFont(kSemiboldFont)),
      easy ? strings::kEasyModeTitle : strings::kAdvancedModeTitle);
  // The explicit Buttons gives the two arrays, which differ in length, a common type for the
  // conditional.
  Add<CButtonRow>(bar, At(kTopButtonRow)).Fill(page, easy ? Buttons(kEasyTopButtons) : kTopButtons, Alignment::kStart);
  // Made focusable so that the date and time can be reached without a pointer.
  Add<CClockControl>(bar, At(kClock), prop::kFocusable(true)).on_activate = [&page] {
    OpenDateTimePage(page.session());
  };
}

void AddBottomBar(Page& page) {
  const bool easy = page.mode() == SetupMode::kEasy;
  auto& bar = Add<CPageContainer>(
      page.root(), kBar, At(0, kLayoutScreen.height - kBottomBarHeight, kLayoutScreen.width, kBottomBarHeight));
  page.SetCaption(Add<CTextControl>(bar, At(2 * kMargin, 0, 320, kBottomBarHeight), prop::kText.normal(theme::kMuted),
                                    prop::kTextVerticalAlign(Alignment::kCenter), prop::kFontSize(theme::kCaptionSize)),
                  strings::kBannerVersion);
  // The row ends at 1008, and kEnd lines the buttons up against that edge.
  Add<CButtonRow>(bar, At(352, theme::kGrid, 656, theme::kControlHeight))
      .Fill(page, easy ? Buttons(kEasyBottomButtons) : kBottomButtons, Alignment::kEnd);
}

}  // namespace vantrel::app
