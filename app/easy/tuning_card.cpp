/*
 * Lets the user step through the performance modes and holds the pick in chosen_ until Commit
 * hands it to the settings. ShownMode gives the pick if there is one and otherwise the settings'
 * mode, and both the display and the next step start from it. Commit and Forget both clear the
 * pick, but only Commit sets it first. Neither redraws the card, which UpdateTuningDisplay does
 * for Refresh and Choose.
 */
#include "app/easy/tuning_card.h"

#include "app/core/session.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

struct ModeLook {
  EFI_STRING_ID name;
  // Of the mode's name and its mark.
  Color colour;
  uint16_t mark;
  uint16_t bars;
};

// Indexed by the number of a PerformanceMode, so the rows must stand in the order of its values.
constexpr ModeLook kModeLooks[] = {
    {strings::kModePowerSaving, theme::kPowerSavingMode, pictures::kEasyMarkPowerSaving, pictures::kEasyPowerSaving},
    {strings::kModeNormal, theme::kNormalMode, pictures::kEasyMarkNormal, pictures::kEasyNormal},
    {strings::kModeOptimal, theme::kOptimalMode, pictures::kEasyMarkOptimal, pictures::kEasyOptimal},
    {strings::kModeCustomized, theme::kCustomizedMode, pictures::kEasyMarkCustomized, pictures::kEasyCustomized},
};
constexpr int kMarkSide = theme::kIconSize;
constexpr int kMarkTop = 12;
constexpr Rect kHint{Card::kPadding, 36, TuningCard::kPlace.width - 2 * Card::kPadding, 40};
// From the top bar to the bottom one.
constexpr EFI_STRING_ID kQualities[] = {strings::kQualityPerformance, strings::kQualityQuiet,
                                        strings::kQualityEnergySaving};
// Three bars of 28 from 84 end at 168, which is 16 above the buttons.
constexpr int kBarsTop = 84;
constexpr int kBarPitch = 28;
constexpr int kQualityWidth = 132;
// The mode's name between an arrow to each side.
constexpr int kButtonsTop = 184;
// The arrows, the name and the gaps take 32 + 4 + 176 + 4 + 32 = 248 of the card's 280.
constexpr int kArrowWidth = 32;
constexpr int kModeButtonWidth = 176;
constexpr int kButtonGap = 4;
constexpr int kModeButtonX = Card::kPadding + kArrowWidth + kButtonGap;
constexpr int kNextButtonX = kModeButtonX + kModeButtonWidth + kButtonGap;

}  // namespace

TuningCard::TuningCard(Page& page)
    : page_(page),
      settings_(page.session().engine()),
      card_(page, kPlace, strings::kTuningTitle),
      mark_(Add<CAnimatedImageControl>(card_.panel(),
                                       At(kPlace.width - Card::kPadding - kMarkSide, kMarkTop, kMarkSide, kMarkSide))),
      bars_(Add<CAnimatedImageControl>(card_.panel(), At(152, kBarsTop, 112, 3 * kBarPitch))) {
  page.SetCaption(Add<CTextControl>(card_.panel(), kCardNote, At(kHint)), strings::kTuningHint);
  for (int y = kBarsTop; const EFI_STRING_ID quality : kQualities) {
    page.SetCaption(Add<CTextControl>(card_.panel(), kCardText, prop::kFontSize(theme::kCaptionSize),
                                      At(Card::kPadding, y, kQualityWidth, kBarPitch)),
                    quality);
    y += kBarPitch;
  }
  bars_.SetGrowMode(true);

  const auto add_button = [this](int x, int width) {
    return &Add<CButtonControl>(page_.root(), kCardButton,
                                card_.PlaceOnPage(x, kButtonsTop, width, theme::kControlHeight));
  };
  buttons_ = {add_button(Card::kPadding, kArrowWidth), add_button(kModeButtonX, kModeButtonWidth),
              add_button(kNextButtonX, kArrowWidth)};
  SetText(*buttons_.front(), u"<");
  SetText(*buttons_.back(), u">");
  // ShownMode is asked at each press, so two presses move two modes on although nothing has
  // reached the settings yet.
  const Action next = [this] { Choose(NextPerformanceMode(ShownMode())); };
  buttons_[0]->on_activate = [this] { Choose(PreviousPerformanceMode(ShownMode())); };
  buttons_[1]->on_activate = next;
  buttons_[2]->on_activate = next;
  bars_.on_activate = next;
  mark_.on_activate = next;
}

void TuningCard::Refresh() {
  settings_.SyncPerformanceModeFromOcSettings();
  UpdateTuningDisplay();
}

void TuningCard::Commit() {
  // The sync comes first, so that a mode picked here is the last one set.
  settings_.SyncPerformanceModeFromOcSettings();
  if (chosen_) settings_.SetPerformanceMode(*chosen_);
  chosen_.reset();
}

void TuningCard::Forget() {
  chosen_.reset();
  settings_.RememberOcSettings();
}

void TuningCard::SetVisible(bool visible) {
  card_.panel().view().SetVisible(visible);
  // The buttons are the page's own children, so hiding the panel does not hide them.
  for (CButtonControl* button : buttons_) button->SetEnableState(visible ? EnableState::kNormal : EnableState::kHidden);
}

void TuningCard::Choose(PerformanceMode mode) {
  chosen_ = mode;
  // Sets the new picture before the transition starts, since the bars are to move towards the new
  // mode.
  UpdateTuningDisplay();
  bars_.StartTransition();
}

void TuningCard::UpdateTuningDisplay() {
  const ModeLook& look = kModeLooks[static_cast<size_t>(ShownMode())];
  SetText(*buttons_[1], page_.session().String(look.name));
  // One colour for all four states keeps the name in its mode's colour under the mouse and with
  // the focus.
  buttons_[1]->ApplyProperties(MakeStyle(prop::kText.normal(look.colour), prop::kText.hover(look.colour),
                                         prop::kText.focus(look.colour), prop::kText.hover_focus(look.colour)));
  mark_.SetImageId(look.mark);
  bars_.SetImageId(look.bars);
}

}  // namespace vantrel::app
