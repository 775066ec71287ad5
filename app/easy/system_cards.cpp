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
constexpr EFI_STRING_ID kProfileNames[] = {strings::kMemoryProfile1, strings::kMemoryProfile2};
constexpr EFI_STRING_ID kDimmTexts[] = {strings::kDimmText1, strings::kDimmText2, strings::kDimmText3,
                                        strings::kDimmText4};
constexpr EFI_STRING_ID kStorageTexts[] = {
    strings::kStoragePortText1, strings::kStoragePortText2, strings::kStoragePortText3, strings::kStoragePortText4,
    strings::kStoragePortText5, strings::kStoragePortText6, strings::kStoragePortText7};
static_assert(std::size(kDimmTexts) == std::size(settings::kMemorySlots));
static_assert(std::size(kStorageTexts) == kStoragePortCount);

int LineTop(size_t line) { return Card::kTitleHeight + static_cast<int>(line) * kLinePitch; }

}  // namespace

SystemCards::SystemCards(Page& page) : page_(page) {
  const Card card(page, kInformationPlace, strings::kInformation);
  page.SetLiveCaption(card.AddLine(36, 20), strings::kBoardModelText, GetBoardModelText());
  page.SetLiveCaption(card.AddLine(54, 40), strings::kProcessorText, GetProcessorName());
  speed_ = &card.AddLine(92, 20);
  memory_ = &card.AddLine(114, 20);
  AddMemoryCard();
  AddStorageCard();
}

void SystemCards::AddMemoryCard() {
  const Card card(page_, kMemoryPlace, strings::kDramStatus);
  for (size_t slot = 0; slot < std::size(settings::kMemorySlots); ++slot)
    page_.SetLiveCaption(card.AddLine(LineTop(slot)), kDimmTexts[slot], GetDimmText(slot));

  CTextControl& title = card.AddLine(156);
  title.ApplyProperties(MakeStyle(prop::kFont(kSemiboldFont), prop::kText.normal(theme::kAccent)));
  page_.SetCaption(title, strings::kMemoryProfileTitle);
  profile_name_ = &Add<CTextControl>(card.panel(), kCardNote, At(176, 184, 164, theme::kControlHeight));
  profile_ = &Add<CPopupSelectControl>(page_.root(), card.PlaceOnPage(Card::kPadding, 184, 148, theme::kControlHeight),
                                       prop::kFontSize(theme::kSmallSize), prop::kFocusable(true));
  profile_->SetValueKind(ValueKind::kOption);
  OnEvent(*profile_, [this](const ControlEvent& event) {
    const auto* index = std::get_if<uint64_t>(&event.value);
    const auto* profiles = LocateProtocol<MEMORY_PROFILE_PROTOCOL>();
    if (event.code != EventCode::kActivate || !index || !profiles) return;
    IgnoreStatus(profiles->Select(static_cast<uint8_t>(*index)),
                 "a profile that the board refuses leaves the one it has, which the card shows");
    UpdateProfileSelector();
  });
}

void SystemCards::AddStorageCard() {
  const Card card(page_, kStoragePlace, strings::kSataInformation);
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
  const uint8_t support = profiles ? profiles->GetSupport() : 0;
  OptionList options;
  for (size_t bit = 0; bit < std::size(kProfileNames); ++bit) {
    if (support & (1U << bit)) options.items.push_back(session.String(kProfileNames[bit]));
  }
  const size_t none = options.items.size();
  const size_t current = profiles ? std::min<size_t>(profiles->GetCurrent(), none) : none;
  options.items.push_back(session.String(strings::kNoMemoryProfile));
  SetText(*profile_name_, profiles && current != none ? Text(ViewOf(profiles->GetName())) : options.items.back());
  profile_->SetValueBuffer(std::move(options));
  profile_->BindValue(uint64_t{current});
}

}  // namespace vantrel::app
