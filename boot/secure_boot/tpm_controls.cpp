#include "boot/secure_boot/tpm_controls.h"

#include "engine/engine.h"
#include "platform/board_settings.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/setup_services.h"
#include "platform/protocols/tpm_info.h"
#include "platform/result.h"

namespace vantrel::boot {
namespace {

constexpr size_t kPcrBanks = 5;
// What an address reads as when nothing answers there.
constexpr uint8_t kOpenBus = 0xFF;

}  // namespace

void UpdateTpmControls(engine::Engine& engine) {
  namespace tpm = settings::tpm;
  const auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  const auto* info = LocateProtocol<TPM_INFO_PROTOCOL>();
  if (!services || !info) return;
  void* setup = nullptr;
  size_t size = 0;
  if (EFI_ERROR(services->FindCachedVariable(settings::kSetup.name, &settings::kSetup.guid, &setup, &size))) return;
  const bool enabled = size > tpm::kEnabledByte && BytesAt(setup, size)[tpm::kEnabledByte] != 0;
  const bool absent = enabled && hardware::ReadMemory<uint8_t>(tpm::kFirstRegister) == kOpenBus;
  const uint8_t supported = kPcrBitmap.ReadAs<uint8_t>().value_or(0);

  const auto write = [&engine](size_t offset, uint8_t value) {
    IgnoreStatus(engine.values.WriteCachedBytes(engine::kSetupVariable, offset, BytesOf(value)),
                 "a Setup variable too short for a TPM byte has no question that shows it");
  };
  for (const auto& copy : tpm::kCopiedBytes) write(copy.setup_byte, info->Record[copy.record_byte]);
  write(tpm::kAbsentByte, absent);
  // The forms compare each bank's byte with its bit where it stands; only the last active one is 0 or 1.
  for (size_t bank = 0; bank < kPcrBanks; ++bank) write(tpm::kSupportedBanksByte + bank, supported & 1U << bank);
  for (size_t bank = 0; bank < kPcrBanks; ++bank) {
    const uint8_t bit = info->ActivePcrBanks & 1U << bank;
    write(tpm::kActiveBanksByte + bank, bank + 1 == kPcrBanks ? bit >> bank : bit);
  }
}

}  // namespace vantrel::boot
