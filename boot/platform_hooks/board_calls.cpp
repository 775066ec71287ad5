#include "boot/platform_hooks/board_calls.h"

#include "platform/protocol.h"
#include "platform/protocols/boot_fallback_policy.h"
#include "platform/protocols/boot_notify.h"
#include "platform/protocols/pending_reset.h"
#include "platform/result.h"

namespace vantrel::boot {

void ProcessPendingReset() {
  auto* reset = LocateProtocol<PENDING_RESET_PROTOCOL>();
  if (!reset || reset->Pending == 0) return;
  reset->Pending = 0;
  ResetSystem(static_cast<EFI_RESET_TYPE>(reset->ResetType));
}

void NotifyPostKeyPoll() {
  if (auto* board = LocateProtocol<POST_KEY_POLL_NOTIFY_PROTOCOL>())
    IgnoreStatus(board->KeysPolled(board, 0), "the board's answer to the news changes nothing here");
}

void NotifyBootFallbackAtSetupEntry() {
  if (const auto* board = LocateProtocol<BOOT_FALLBACK_POLICY_PROTOCOL>()) board->SetupEntered();
}

void NotifyBeforeEfiBoot() {
  if (const auto* board = LocateProtocol<UEFI_BOOT_NOTIFY_PROTOCOL>()) board->BeforeBoot();
}

void NotifyAfterEfiBoot() {
  if (const auto* board = LocateProtocol<UEFI_BOOT_NOTIFY_PROTOCOL>()) board->AfterBoot();
}

}  // namespace vantrel::boot
