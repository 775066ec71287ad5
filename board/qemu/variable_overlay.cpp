#include "board/qemu/variable_overlay.h"

#include <utility>

#include "board/board.h"
#include "board/volume_files.h"
#include "platform/board_settings.h"
#include "platform/debug.h"
#include "platform/result.h"
#include "platform/text.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

// Setup's "Enforce Secure Boot" is the stock firmware's own switch, which it reads at its start: with a platform key
// and the switch on, it checks signatures. Without a platform key it deletes the switch, so then only setup's copy
// keeps the choice. A choice reaches the switch only as the machine resets or boots, since a switch changed during a
// save is set back to its value at the start by the stock firmware before the save ends.
constexpr TextView kSecureBootChoice = u"SecureBootSetup";
constexpr char16_t kPlatformSwitch[] = u"SecureBootEnable";
constexpr EFI_GUID kPlatformSwitchGuid = MakeGuid("F0A30BC7-AF08-4556-99C4-001009C93A44");

constexpr EFI_GUID kExitBootServicesGroup = MakeGuid("27ABF055-B1B8-4C26-8048-748F37BAA2DF");

bool IsSecureBootChoice(const char16_t* name, const EFI_GUID* guid) {
  return name && guid && *guid == settings::SETUP_FORMSET_GUID && ViewOf(name) == kSecureBootChoice;
}

void SetVariableServices(const EFI_RUNTIME_SERVICES& source) {
  EFI_RUNTIME_SERVICES& table = RuntimeServices();
  table.GetVariable = source.GetVariable;
  table.GetNextVariableName = source.GetNextVariableName;
  table.SetVariable = source.SetVariable;
  table.ResetSystem = source.ResetSystem;
  table.Hdr.CRC32 = 0;
  uint32_t crc = 0;
  IgnoreStatus(BootServices().CalculateCrc32(&table, table.Hdr.HeaderSize, &crc),
               "the checksum routine fails only on a null table or size");
  table.Hdr.CRC32 = crc;
}

// The services once the variable driver is in place. It goes first, as every variable that the board writes at its
// start passes through it.
const EFI_RUNTIME_SERVICES& WithVariableDriver(FirmwareVolume& volume) {
  EFI_STATUS status = volume.Publish();
  EFI_HANDLE image = nullptr;
  if (!EFI_ERROR(status)) status = volume.StartDriver(kVariableDriverFile, nullptr, &image);
  // Without it, the variables that the stock firmware resets are lost at each start.
  Debug("board: start variable driver: %r", status);
  return RuntimeServices();
}

}  // namespace

VariableOverlay::VariableOverlay(Board& board) : stock_(WithVariableDriver(board.volume())) {
  instance_ = this;
  SetVariableServices({.GetVariable = Get,
                       .GetNextVariableName = stock_.GetNextVariableName,
                       .SetVariable = Set,
                       .ResetSystem = Reset});
  // The board's code is in memory that the operating system takes for itself. The variable driver stays.
  IgnoreStatus(
      exit_boot_services_.Create([this] { SetVariableServices(stock_); }, TPL_CALLBACK, &kExitBootServicesGroup),
      "without the event the overlay stays in place when the operating system starts");
  IgnoreStatus(ready_to_boot_.Create([this] { ApplyChoice(); }, TPL_CALLBACK, &EFI_EVENT_GROUP_READY_TO_BOOT),
               "without the event the choice is not applied before a boot");
}

EFI_STATUS VariableOverlay::Get(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                                void* data) {
  const EFI_RUNTIME_SERVICES& stock = instance_->stock_;
  if (IsSecureBootChoice(name, guid) && size) {
    uint8_t enabled = 0;
    size_t length = sizeof(enabled);
    const bool found =
        stock.GetVariable(kPlatformSwitch, &kPlatformSwitchGuid, nullptr, &length, &enabled) == EFI_SUCCESS &&
        length == sizeof(enabled);
    if (instance_->pending_choice_ || found) {
      const size_t room = std::exchange(*size, sizeof(enabled));
      if (attributes) *attributes = kStoredBootOnly;
      if (room < sizeof(enabled)) return EFI_BUFFER_TOO_SMALL;
      if (!data) return EFI_INVALID_PARAMETER;
      *static_cast<uint8_t*>(data) = instance_->pending_choice_.value_or(enabled);
      return EFI_SUCCESS;
    }
  }
  return stock.GetVariable(name, guid, attributes, size, data);
}

EFI_STATUS VariableOverlay::Set(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                                const void* data) {
  const EFI_RUNTIME_SERVICES& stock = instance_->stock_;
  const EFI_STATUS status = stock.SetVariable(name, guid, attributes, size, data);
  if (status == EFI_SUCCESS && IsSecureBootChoice(name, guid) && size == 1 && data) {
    uint8_t setup_mode = 1;
    size_t length = sizeof(setup_mode);
    // In setup mode the firmware deletes its switch at its next start, and a zero left there would turn the checks
    // off once a platform key came.
    if (stock.GetVariable(u"SetupMode", &EFI_GLOBAL_VARIABLE, nullptr, &length, &setup_mode) == EFI_SUCCESS &&
        setup_mode == 0) {
      instance_->pending_choice_ = *static_cast<const uint8_t*>(data);
    }
  }
  return status;
}

void VariableOverlay::ApplyChoice() {
  if (!pending_choice_) return;
  const uint8_t enabled = *std::exchange(pending_choice_, std::nullopt);
  const EFI_STATUS status = stock_.SetVariable(kPlatformSwitch, &kPlatformSwitchGuid, kStoredBootOnly, 1, &enabled);
  Debug("board: secure boot %a at the next start: %r", enabled ? "on" : "off", status);
}

void EFIAPI VariableOverlay::Reset(EFI_RESET_TYPE type, EFI_STATUS status, size_t size, const void* data) {
  instance_->ApplyChoice();
  instance_->stock_.ResetSystem(type, status, size, data);
}

}  // namespace vantrel::board
