/*
 * Leads the user from choosing a link to a downloaded image, one dialog after another. FetchImage
 * runs the steps in order: a link unless one is up, then the index, then the offer and the
 * download; the first step that gives nothing ends the run. A step that fails tells the user
 * itself, so the caller needs no message of its own. The network stack is a separate matter: it is
 * switched on through stored settings, followed by a reset.
 */
#include "update/pages/online_update.h"

#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/dialogs/progress_dialog.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/format.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"
#include "update/pages/choice_dialog.h"
#include "update/pages/link_dialogs.h"

namespace vantrel::update {
namespace {

using namespace app;

// The order must match kLinkTypes, as AskForChoice gives back an index into it.
enum LinkType : size_t { kDhcp, kPppoe, kFixedAddress };
constexpr Choice kLinkTypes[] = {{strings::kDhcp, pictures::kUpdateDhcp},
                                 {strings::kPppoe, pictures::kUpdatePppoe},
                                 {strings::kFixedIp, pictures::kUpdateFixedAddress}};

constexpr settings::SetupByte kStackOn{0, 1};
constexpr settings::SetupByte kCsmOn{settings::kCsmStateOffset, 1};

// A variable that cannot be read counts as not holding the value.
bool Holds(const Variable& variable, settings::SetupByte byte) {
  const auto bytes = variable.Read();
  return bytes && ByteReader(*bytes, byte.offset).U8() == byte.value;
}

// The variable keeps its other bytes and its attributes.
EFI_STATUS Store(Variable variable, settings::SetupByte byte) {
  auto bytes = variable.Read(&variable.attributes);
  if (!bytes) return bytes.status();
  // A variable too short for the byte is refused, not grown: offset 4 needs at least 5 bytes.
  if (byte.offset >= bytes->size()) return EFI_BAD_BUFFER_SIZE;
  (*bytes)[byte.offset] = byte.value;
  return variable.Write(*bytes);
}

// The request to enter the tool is written last, so a setting that fails returns before it and no
// request is made.
EFI_STATUS EnableNetworkStack() {
  RETURN_IF_ERROR(Store(settings::kNetworkStack, kStackOn));
  RETURN_IF_ERROR(Store(settings::kSetup, settings::kUefiNetworkDrivers));
  return settings::kEnterQikUpdate.WriteAs(uint8_t{1});
}

// Only the screen tells the user why an attempt ended, so the log says it too.
void TellWhy(Session& session, EFI_STRING_ID title, EFI_STRING_ID message) {
  Debug("update: %s", session.String(title));
  ShowMessageBox(session, title, message);
}

}  // namespace

bool EnsureNetworkStackEnabled(Session& session) {
  // The drivers count as present when Setup selects them, or when its CSM state is not 1.
  const bool has_drivers = Holds(settings::kSetup, settings::kUefiNetworkDrivers) || !Holds(settings::kSetup, kCsmOn);
  if (has_drivers && Holds(settings::kNetworkStack, kStackOn)) return true;
  if (ShowMessageBox(session, strings::kUpdateMethodTitle, strings::kEnableNetworkQuestion, kBoxYesNo) !=
      kFirstButton) {
    return false;
  }
  // The reset does not return, so the message below is reached only when a write has failed.
  if (!EFI_ERROR(EnableNetworkStack())) ResetSystem(EfiResetCold);
  ShowMessageBox(session, strings::kErrorTitle, strings::kNetworkNotEnabled);
  return false;
}

std::optional<Buffer> OnlineUpdate::FetchImage() {
  if (!connection_.connected() && !ConnectToInternet()) return std::nullopt;
  const auto entry = CheckOnlineBiosVersion();
  return entry ? Download(*entry) : std::nullopt;
}

bool OnlineUpdate::ConnectToInternet() {
  // Back in a link's own dialog returns to the tiles. A failed connection does not: its false goes
  // straight to the caller.
  while (const auto type = AskForChoice(session_, strings::kNetworkTitle, strings::kNetworkPrompt, kLinkTypes)) {
    if (*type == kDhcp) return Connect(ByDhcp{});
    if (*type == kPppoe) {
      if (const auto login = AskForPppoeLogin(session_)) return Connect(ByPppoe{login->account, login->password});
    } else if (const auto address = AskForFixedAddress(session_, typed_address_)) {
      // Kept before connecting, so that after a failed attempt the next one starts with these
      // numbers.
      typed_address_ = *address;
      return Connect(*address);
    }
  }
  return false;
}

bool OnlineUpdate::Connect(const LinkChoice& link) {
  show_busy_(true);
  const bool connected = !EFI_ERROR(connection_.Connect(link));
  show_busy_(false);
  if (!connected) TellWhy(session_, strings::kConnectionFailed, strings::kCheckConnection);
  return connected;
}

std::optional<IndexEntry> OnlineUpdate::CheckOnlineBiosVersion() {
  show_busy_(true);
  // There are three outcomes: the index could not be read, it offers no update, or it names one.
  // The user is told the first two apart, but the caller gets the same empty result for both.
  const auto newest = connection_.FindUpdate();
  show_busy_(false);
  if (newest) show_online_();
  if (!newest) {
    TellWhy(session_, strings::kFileNotFound, strings::kServerFailed);
  } else if (!*newest) {
    TellWhy(session_, strings::kUpToDateTitle, strings::kUpToDate);
  }
  return newest.value_or(std::nullopt);
}

std::optional<Buffer> OnlineUpdate::Download(const IndexEntry& entry) {
  const Text offer = Format(u"%s\n%a\n\n%s", session_.String(strings::kLatestFile), entry.name,
                            session_.String(strings::kDownloadQuestion));
  if (ShowMessageBox(session_, session_.String(strings::kDownloadNote), offer, kBoxOkCancel) != kFirstButton) {
    return std::nullopt;
  }

  const Text title = session_.String(strings::kDownloadTitle);
  const Text message = session_.String(strings::kDownloading) + u'\n' + session_.String(strings::kDownloadWait);
  ShowProgress(session_, ProgressAction::kOpen, title, message);
  auto image = connection_.Download(
      entry, [&](unsigned percent) { ShowProgress(session_, ProgressAction::kUpdate, title, message, percent); });
  // Closed after success and failure alike, before any message comes up.
  ShowProgress(session_, ProgressAction::kClose);
  if (image) return *std::move(image);
  if (image.status() == EFI_INCOMPATIBLE_VERSION) {
    // The title of this box is only the tool's name, so the log gets the message, where TellWhy
    // would log the title.
    Debug("update: %s", session_.String(strings::kArchiveNotSupported));
    ShowMessageBox(session_, strings::kQikFlash, strings::kArchiveNotSupported);
  } else {
    TellWhy(session_, strings::kFileNotFound, strings::kServerFailed);
  }
  return std::nullopt;
}

}  // namespace vantrel::update
