// The driver that a firmware image brings along to have itself written.
#include "board/flash/flash_service.h"

extern "C" EFI_STATUS EFIAPI FlashDriverEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  vantrel::InitFirmware(image, system_table);
  return vantrel::board::FlashService::StartDriver(image);
}
