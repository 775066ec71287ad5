/*
 * Lets the user drag the shown boot options into a new order and keeps that order in the list
 * until it is committed. filled_ holds the order last read from the working settings, so a
 * difference between it and the list means that a drag is pending. Refresh leaves a pending drag
 * alone, CommitBootPriority writes it, and FillBootPriorityList drops it by reading the settings
 * again. SwitchAll stretches the card upwards over the tuning card's place and back.
 */
#include "app/easy/boot_priority_card.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/easy/tuning_card.h"
#include "app/front/boot_pages.h"
#include "app/front/front_style.h"
#include "boot/boot.h"
#include "engine/engine.h"
#include "engine/values/order.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr Rect kPlace{728, 328, 280, 336};
constexpr int kListTop = 64;
constexpr int kSwitchHeight = 24;
// Between the list and the button below it, and between that button and the card's bottom.
constexpr int kListGap = 24;
constexpr int kSwitchGap = 16;
constexpr int kListWidth = kPlace.width - 2 * Card::kPadding;
constexpr Rect kHint{Card::kPadding, 36, kListWidth, 20};

constexpr auto ListPlace(int top) {
  // The card grows upwards, so the list's lower edge stays put: the card ends at 664 and the list
  // at 616, 8 above the button at 624. The list is 224 high with the card's top at 328, and 464
  // with it at 88.
  return At(kPlace.x + Card::kPadding, top + kListTop, kListWidth,
            kPlace.Bottom() - top - kListTop - kSwitchHeight - kListGap);
}

engine::Order WorkingOrder(engine::Engine& engine) {
  return engine::ParseOrder(engine.values.working().Get(engine::kBootOrderVariable));
}

}  // namespace

BootPriorityCard::BootPriorityCard(Page& page, std::function<void(bool)> on_expand)
    : page_(page),
      on_expand_(std::move(on_expand)),
      card_(page, kPlace, strings::kBootPriorityTitle),
      switch_all_(Add<CButtonControl>(
          page.root(), kCardButton, prop::kFontSize(theme::kCaptionSize),
          card_.PlaceOnPage(Card::kPadding, kPlace.height - kSwitchHeight - kSwitchGap, kListWidth, kSwitchHeight))),
      list_(page, ListPlace(kPlace.y),
            [this](CControl& list, uint16_t number) -> CControl& { return AddEntry(list, number); }) {
  page.SetCaption(Add<CTextControl>(card_.panel(), kCardNote, At(kHint)), strings::kBootPriorityHint);
  page.SetCaption(switch_all_, strings::kSwitchAll);
  switch_all_.on_activate = [this] { SwitchAll(); };
}

bool BootPriorityCard::IsShown(uint16_t number) const {
  const boot::BootOption* option = page_.session().boot().options.FindBootOption(number);
  return option && !option->hidden();
}

CControl& BootPriorityCard::AddEntry(CControl& list, uint16_t number) const {
  constexpr int kRowHeight = 6 * theme::kGrid;
  constexpr int kIconSide = theme::kIconSize;
  constexpr int kIconX = 12;
  auto& entry = Add<CButtonControl>(list, At(0, 0, kListWidth, kRowHeight), prop::kFontSize(theme::kCaptionSize),
                                    prop::kTextX(2 * kIconX + kIconSide));
  if (const auto* option = page_.session().boot().options.FindBootOption(number)) {
    AddIcon(entry, GetBootOptionIcon(*option), {kIconX, (kRowHeight - kIconSide) / 2, kIconSide, kIconSide});
    SetOneLineText(entry, option->name);
  }
  return entry;
}

void BootPriorityCard::Refresh() {
  if (list_.order() == filled_) FillBootPriorityList();
}

void BootPriorityCard::FillBootPriorityList() {
  filled_ = WorkingOrder(page_.session().engine());
  std::erase_if(filled_, [this](uint16_t number) { return !IsShown(number); });
  if (filled_ != list_.order()) list_.SetOrder(filled_);
}

// Only the entries of the list change places; hidden and disabled ones stay where they are.
void BootPriorityCard::CommitBootPriority() {
  if (list_.order() == filled_) return;
  engine::Engine& engine = page_.session().engine();
  // With a working order of 3, 1, 7, 2 and 1 hidden, the places are those of 3, 7 and 2; a list
  // dragged to 2, 3, 7 then gives 2, 1, 3, 7.
  engine::Order order = WorkingOrder(engine);
  // These point into order, which must not change size while they are in use.
  std::vector<uint16_t*> places;
  for (uint16_t& number : order) {
    if (IsShown(number)) places.push_back(&number);
  }
  // The settings may have changed since the list was filled. Unless both hold the same numbers the
  // drag is dropped, which also keeps the index below within the list.
  if (std::ranges::is_permutation(places, list_.order(), {}, [](const uint16_t* place) { return *place; })) {
    for (size_t i = 0; i < places.size(); ++i) *places[i] = list_.order()[i];
    IgnoreStatus(engine.values.WriteUntranslated(engine::kBootOrderVariable, 0, ElementBytes(order)),
                 "an order that cannot be written is shown as it stands by the refill below");
  }
  FillBootPriorityList();
}

void BootPriorityCard::SwitchAll() {
  expanded_ = !expanded_;
  on_expand_(expanded_);
  const int top = expanded_ ? TuningCard::kPlace.y : kPlace.y;
  // The button is the page's own child at the card's fixed lower edge, so only the panel and the
  // list move.
  card_.panel().ApplyProperties(At(kPlace.x, top, kPlace.width, kPlace.Bottom() - top));
  list_.Restyle(ListPlace(top));
}

}  // namespace vantrel::app
