/*
 * Plays an add-in card with its own setup forms: it writes the card's first settings, registers
 * handlers for its questions and publishes its form package. Three action questions attach, expand
 * and detach a second form set, the enclosure's, whose HII handle doubles as the record of whether
 * it is attached.
 */
#include "board/storage_card.h"

#include <array>

#include "board/board.h"
#include "board/card_forms_ids.h"
#include "board/enclosure_forms_ids.h"
#include "board/factory_variables.h"
#include "board/volume_files.h"
#include "platform/debug.h"
#include "platform/format.h"
#include "platform/uefi/form_browser.h"

namespace vantrel::board {
namespace {

namespace question = card_forms::question;
namespace card = card_forms::store::card;

constexpr uint8_t kFastestLink = 6;  // Gb/s
constexpr uint8_t kDatabaseWorkload = 1;
constexpr uint16_t kDesktopQueueDepth = 32;
constexpr uint16_t kDatabaseQueueDepth = 256;

// Each store is written only if it is missing, so settings saved earlier survive the next start.
void WriteFirstSettings() {
  std::array<uint8_t, card::kSize> settings{};
  StoreLittleEndian(std::span(settings).subspan(card::kQueueDepthOffset, card::kQueueDepthSize), kDesktopQueueDepth);
  settings[card::kWriteCacheOffset] = 1;
  WriteIfMissing({card::kName, card::kGuid}, settings);

  namespace boot = card_forms::store::card_boot;
  WriteIfMissing({boot::kName, boot::kGuid}, BytesOf(true));

  constexpr EFI_GUID kNames = card_forms::store::card_names::kGuid;
  // A name/value variable holds the hexadecimal digits themselves as text, four to a UTF-16
  // character, because ExtractNamedValues copies its bytes straight into the answer.
  WriteIfMissing({u"ArrayName", kNames}, ElementBytes(std::string_view("0044006100740061")));  // "Data"
  WriteIfMissing({u"SpinUpDelay", kNames}, ElementBytes(std::string_view("02")));

  namespace enclosure = enclosure_forms::store::enclosure;
  WriteIfMissing({enclosure::kName, enclosure::kGuid}, std::array<uint8_t, enclosure::kSize>{});
}

EFI_STATUS CheckLinkSpeed(BrowserAction action, EFI_IFR_TYPE_VALUE* value, BrowserActionRequest*) {
  if (action != BrowserAction::kChanging) return EFI_UNSUPPORTED;
  // An error in answer to kChanging makes the browser take the choice back: 6 is accepted, 7 is
  // refused.
  return value->u8 > kFastestLink ? EFI_DEVICE_ERROR : EFI_SUCCESS;
}

// The queue depth goes into the browser's copy, so that it is saved or discarded with the user's own changes.
EFI_STATUS FollowWorkload(BrowserAction action, EFI_IFR_TYPE_VALUE* value, BrowserActionRequest*) {
  // The new workload is let through here, and the queue depth follows only at kChanged, once the
  // choice stands.
  if (action == BrowserAction::kChanging) return EFI_SUCCESS;
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (action != BrowserAction::kChanged || !browser) return EFI_UNSUPPORTED;
  // VALUE is written with its highest digit first: the database workload gives 0100 for 256, any
  // other gives 0020 for 32.
  Text change = Format(u"OFFSET=%x&WIDTH=%x&VALUE=%04x", card::kQueueDepthOffset, card::kQueueDepthSize,
                       value->u8 == kDatabaseWorkload ? kDatabaseQueueDepth : kDesktopQueueDepth);
  // The size is in bytes and counts the terminator.
  size_t size = (change.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, change.data(), false, &card::kGuid, card::kName);
}

}  // namespace

// The settings and handlers are in place before the forms are published, so the browser cannot
// meet a question whose handler is still to come.
StorageCard::StorageCard(Board& board) : volume_(board.volume()) {
  WriteFirstSettings();
  OnQuestion(question::kLinkSpeed, CheckLinkSpeed);
  OnQuestion(question::kWorkload, FollowWorkload);
  OnAction(question::kAttach, [this] {
    return enclosure_.hii_handle() ? EFI_ALREADY_STARTED : PublishFile(enclosure_, kEnclosureFormsFile);
  });
  // Publishing through a form set that already has a handle updates its list in place, so the
  // enclosure must be attached first.
  OnAction(question::kExpand, [this] {
    return enclosure_.hii_handle() ? PublishFile(enclosure_, kExpandedEnclosureFormsFile) : EFI_NOT_READY;
  });
  OnAction(question::kDetach, [this] { return enclosure_.Withdraw(); });
  Debug("board: publish card forms: %r", PublishFile(*this, kCardFormsFile));
}

// Runs the action once for each choice, at kChanging, and gives its status to the browser as the
// answer.
void StorageCard::OnAction(EFI_QUESTION_ID question, std::function<EFI_STATUS()> act) {
  OnQuestion(question, [act = std::move(act)](BrowserAction action, EFI_IFR_TYPE_VALUE*, BrowserActionRequest*) {
    return action == BrowserAction::kChanging ? act() : EFI_UNSUPPORTED;
  });
}

EFI_STATUS StorageCard::PublishFile(VariableFormSet& form_set, const EFI_GUID& file) {
  const auto packages = volume_.Read(file);
  return packages ? form_set.Publish(*packages) : packages.status();
}

}  // namespace vantrel::board
