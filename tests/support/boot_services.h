#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/protocol.h"
#include "platform/protocols/boot_fallback_policy.h"
#include "platform/protocols/boot_notify.h"
#include "platform/protocols/delegated_boot.h"
#include "platform/protocols/legacy_table_copy.h"
#include "platform/protocols/pending_reset.h"
#include "tests/simulator/heap.h"

namespace vantrel {

// The services that a board may offer around a boot. They note their calls. For Machine::Attach.
class BoardBootServices {
 public:
  static constexpr EFI_PHYSICAL_ADDRESS kLegacyRegion = 0xF0000;

  BoardBootServices() {
    self_ = this;
    Install(reset);
    Install(delegate_);
    Install(boot_notify_);
    Install(poll_notify_);
    Install(fallback_);
    Install(copy_);
  }
  BoardBootServices(const BoardBootServices&) = delete;
  BoardBootServices& operator=(const BoardBootServices&) = delete;

  PENDING_RESET_PROTOCOL reset{};
  BOOT_FALLBACK_POLICY policy{};
  std::vector<std::string> calls;
  size_t polls = 0;

 private:
  template <typename Protocol>
  static void Install(Protocol& protocol) {
    EFI_HANDLE handle = nullptr;
    EXPECT_EQ(BootServices().InstallProtocolInterface(&handle, &Protocol::kGuid, {}, &protocol), EFI_SUCCESS);
  }
  static void Note(const char* call, size_t size = 0) {
    const sim::HostScope host;
    self_->calls.push_back(size == 0 ? call : call + std::to_string(size));
  }

  static EFI_STATUS EFIAPI Boot() {
    Note("delegated boot");
    return EFI_NO_MEDIA;
  }
  static void EFIAPI BeforeBoot() { Note("before boot"); }
  static void EFIAPI AfterBoot() { Note("after boot"); }
  static EFI_STATUS EFIAPI KeysPolled(POST_KEY_POLL_NOTIFY_PROTOCOL*, size_t) {
    ++self_->polls;
    return EFI_SUCCESS;
  }
  static void EFIAPI SetupEntered() { Note("setup entered"); }
  static bool EFIAPI IsFallbackDue() { return true; }
  static void EFIAPI GetPolicy(BOOT_FALLBACK_POLICY* policy) { *policy = self_->policy; }
  static EFI_STATUS EFIAPI Copy(const void*, size_t, size_t size, EFI_PHYSICAL_ADDRESS* address) {
    Note("copy ", size);
    if (address) *address = kLegacyRegion;
    return EFI_SUCCESS;
  }

  static inline BoardBootServices* self_ = nullptr;

  DELEGATED_BOOT_PROTOCOL delegate_{Boot};
  UEFI_BOOT_NOTIFY_PROTOCOL boot_notify_{BeforeBoot, AfterBoot};
  POST_KEY_POLL_NOTIFY_PROTOCOL poll_notify_{nullptr, KeysPolled};
  BOOT_FALLBACK_POLICY_PROTOCOL fallback_{nullptr, SetupEntered, IsFallbackDue, GetPolicy};
  LEGACY_TABLE_COPY_PROTOCOL copy_{nullptr, Copy};
};

}  // namespace vantrel
