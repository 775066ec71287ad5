#include "board/qemu/qemu_board.h"
#include "platform/firmware.h"

extern "C" EFI_STATUS EFIAPI BoardEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  vantrel::InitFirmware(image, system_table);
  vantrel::board::RunQemuBoard();
}
