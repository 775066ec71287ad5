// The reference board's stand-in for a real board's variable store. The stock firmware write-protects some global
// variables and resets others at every start, before the board runs; so this runtime driver keeps them under a GUID of
// its own, for the board, the setup driver and the operating system alike. It stays in place once the operating system
// runs: nothing here calls anything but the stock variable services after ExitBootServices, nor uses memory other than
// the image's own and the caller's.
#include <span>

#include "board/qemu/variable_driver/memory_attributes.h"
#include "board/qemu/variable_driver/overlaid_variables.h"
#include "platform/debug.h"
#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/runtime/relocation.h"

namespace vantrel::board {
namespace {

void EFIAPI OnExitBootServices(EFI_EVENT /*event*/, void* /*context*/) {
  RefuseReadOnlyVariables();
  SplitAttributes();
}

// The operating system calls the services at addresses of its own from now on. The firmware moves the table's
// entries; this moves what the image holds: the stock services, and every address that the image set at its start.
void EFIAPI OnVirtualAddressChange(EFI_EVENT /*event*/, void* /*context*/) {
  const auto convert = RuntimeServices().ConvertPointer;
  ConvertVariableServices(convert);
  void* moved_base = image_base;
  if (EFI_ERROR(convert(0, &moved_base))) return;
  // Last, since the image's own addresses no longer hold until the switch. An address that the image has changed since
  // its start is not one of these.
  for (const Relocation& relocation : ImageRelocations()) {
    auto* slot = reinterpret_cast<uint8_t**>(image_base + relocation.offset);
    if (relocation.type == RelocationType::kRelative && *slot == image_base + relocation.addend)
      *slot = static_cast<uint8_t*>(moved_base) + relocation.addend;
  }
}

EFI_STATUS Install(EFI_HANDLE image) {
  RETURN_IF_ERROR(PrepareAttributesSplit(image));
  EFI_EVENT exit_boot_services = nullptr;
  EFI_EVENT virtual_address_change = nullptr;
  EFI_STATUS status = BootServices().CreateEvent(EVT_SIGNAL_EXIT_BOOT_SERVICES, TPL_NOTIFY, OnExitBootServices, nullptr,
                                                 &exit_boot_services);
  if (!EFI_ERROR(status))
    status = BootServices().CreateEvent(EVT_SIGNAL_VIRTUAL_ADDRESS_CHANGE, TPL_NOTIFY, OnVirtualAddressChange, nullptr,
                                        &virtual_address_change);
  if (EFI_ERROR(status)) {
    // The image is unloaded when it fails, so no event may call it.
    if (exit_boot_services)
      IgnoreStatus(BootServices().CloseEvent(exit_boot_services), "an event of ours can always be closed");
    ForgetAttributesSplit();
    return status;
  }

  EFI_RUNTIME_SERVICES& table = RuntimeServices();
  WrapVariableServices(table);
  table.Hdr.CRC32 = 0;
  uint32_t crc = 0;
  IgnoreStatus(BootServices().CalculateCrc32(&table, table.Hdr.HeaderSize, &crc),
               "the checksum routine fails only on a null table or size");
  table.Hdr.CRC32 = crc;
  return EFI_SUCCESS;
}

}  // namespace
}  // namespace vantrel::board

extern "C" EFI_STATUS EFIAPI VariableDriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  vantrel::InitFirmware(image, system_table);
  const EFI_STATUS status = vantrel::board::Install(image);
  vantrel::Debug("board: variable services: %r", status);
  return status;
}
