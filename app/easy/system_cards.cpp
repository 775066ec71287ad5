/*
 * Fills the information, memory and storage cards. Board model, processor, memory slots and
 * storage ports are read once, during construction, while Refresh rereads the speed, the memory
 * summary and the profile. A pick in the profile selector goes straight to the board through the
 * memory profile protocol, and UpdateProfileSelector then reads the result back. The selector's
 * values are positions in the list of options built there, with the entry for no profile last.
 */
#include "app/easy/system_cards.h"

#include "app/board/overview_texts.h"
#include "app/board/storage_texts.h"
#include "app/core/session.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr Rect kInformationPlace{16, 88, 296, 144};
constexpr Rect kMemoryPlace{16, 240, 348, 232};
constexpr Rect kStoragePlace{372, 240, 348, 232};
constexpr int kLinePitch = 26;
// The information card's lines, of which the processor's name may take two.
constexpr int kInformationLineHeight = 20;
constexpr int kModelTop = 36;
constexpr int kProcessorTop = 54;
constexpr int kSpeedTop = 92;
constexpr int kMemoryTop = 114;
// Below the memory card's slots: a title, then the profile's selector with the profile's name beside it.
constexpr int kProfileTitleTop = 156;
constexpr int kProfileTop = 184;
constexpr int kProfileSelectorWidth = 148;
constexpr Rect kProfileName{176, kProfileTop, 164, theme::kControlHeight};
constexpr EFI_STRING_ID kProfileNames[] = {strings::kMemoryProfile1, strings::kMemoryProfile2};
constexpr EFI_STRING_ID kDimmTexts[] = {strings::kDimmText1, strings::kDimmText2, strings::kDimmText3,
                                        strings::kDimmText4};
constexpr EFI_STRING_ID kStorageTexts[] = {
    strings::kStoragePortText1, strings::kStoragePortText2, strings::kStoragePortText3, strings::kStoragePortText4,
    strings::kStoragePortText5, strings::kStoragePortText6, strings::kStoragePortText7};
// The loops below index these texts by slot and by port, so a count that changes on one side only
// must stop the build.
static_assert(std::size(kDimmTexts) == std::size(settings::kMemorySlots));
static_assert(std::size(kStorageTexts) == kStoragePortCount);

int LineTop(size_t line) { return Card::kTitleHeight + static_cast<int>(line) * kLinePitch; }

}  // namespace

SystemCards::SystemCards(Page& page) : page_(page) {
  const Card card(page, kInformationPlace, strings::kInformation);
  page.SetLiveCaption(card.AddLine(kModelTop, kInformationLineHeight), strings::kBoardModelText, GetBoardModelText());
  page.SetLiveCaption(card.AddLine(kProcessorTop, 2 * kInformationLineHeight), strings::kProcessorText,
                      GetProcessorName());
  speed_ = &card.AddLine(kSpeedTop, kInformationLineHeight);
  memory_ = &card.AddLine(kMemoryTop, kInformationLineHeight);
  AddMemoryCard();
  AddStorageCard();
}

void SystemCards::AddMemoryCard() {
  const Card card(page_, kMemoryPlace, strings::kDramStatus);
  for (size_t slot = 0; slot < std::size(settings::kMemorySlots); ++slot)
    page_.SetLiveCaption(card.AddLine(LineTop(slot)), kDimmTexts[slot], GetDimmText(slot));

  CTextControl& title = card.AddLine(kProfileTitleTop);
  title.ApplyProperties(MakeStyle(prop::kFont(kSemiboldFont), prop::kText.normal(theme::kAccent)));
  page_.SetCaption(title, strings::kMemoryProfileTitle);
  profile_name_ = &Add<CTextControl>(card.panel(), kCardNote, At(kProfileName));
  profile_ = &Add<CPopupSelectControl>(
      page_.root(), card.PlaceOnPage(Card::kPadding, kProfileTop, kProfileSelectorWidth, theme::kControlHeight),
      prop::kFontSize(theme::kSmallSize), prop::kFocusable(true));
  profile_->SetValueKind(ValueKind::kOption);
  profile_->on_change = [this](const ControlValue& value) {
    // A value of another kind, or a board without the protocol, ends here before anything is sent.
    const auto* index = std::get_if<uint64_t>(&value);
    const auto* profiles = LocateProtocol<MEMORY_PROFILE_PROTOCOL>();
    if (!index || !profiles) return;
    // The board gets the position in the list: with both profiles offered, 0 and 1 are the
    // profiles and 2 is none.
    IgnoreStatus(profiles->Select(static_cast<uint8_t>(*index)),
                 "a profile that the board refuses leaves the one it has, which the card shows");
    // Runs even after a refusal, so the selector goes back from the user's pick to the profile in
    // force.
    UpdateProfileSelector();
  };
}

void SystemCards::AddStorageCard() {
  const Card card(page_, kStoragePlace, strings::kSataInformation);
  // Only a value of 1 leaves the card empty under its title. The byte is read while the card is
  // built, so Refresh does not pick up a later change.
  if (page_.session().SetupByte(settings::kHideStoragePortsByte) == 1) return;
  for (size_t port = 0; const Text& text : BuildStorageTexts()) {
    page_.SetLiveCaption(card.AddLine(LineTop(port)), kStorageTexts[port], text);
    ++port;
  }
}

void SystemCards::Refresh() {
  const Session& session = page_.session();
  page_.SetLiveCaption(*speed_, strings::kSpeedText,
                       session.String(strings::kSpeedLabel) + GetOverviewText(BoardValue::kProcessorMhz));
  page_.SetLiveCaption(*memory_, strings::kMemoryText, session.String(strings::kMemoryLabel) + GetMemorySummary());
  UpdateProfileSelector();
}

void SystemCards::UpdateProfileSelector() {
  const Session& session = page_.session();
  const auto* profiles = LocateProtocol<MEMORY_PROFILE_PROTOCOL>();
  // Without the protocol no bit is set, so the list has only the entry for no profile and current
  // is 0.
  const uint8_t support = profiles ? profiles->GetSupport() : 0;
  OptionList options;
  for (size_t bit = 0; bit < std::size(kProfileNames); ++bit) {
    if (support & (1U << bit)) options.items.push_back(session.String(kProfileNames[bit]));
  }
  // Taken before the last entry is added, so it is that entry's position. With both profiles
  // supported it is 2, and a GetCurrent of 2 or more is cut down to it.
  const size_t none = options.items.size();
  const size_t current = profiles ? std::min<size_t>(profiles->GetCurrent(), none) : none;
  options.items.push_back(session.String(strings::kNoMemoryProfile));
  // Has to come before the move below, which gives the options away.
  SetText(*profile_name_, profiles && current != none ? Text(ViewOf(profiles->GetName())) : options.items.back());
  // The options go in before the value, which is a position among them.
  profile_->SetValueBuffer(std::move(options));
  profile_->BindValue(uint64_t{current});
}

}  // namespace vantrel::app
