// The reference board with the POST services' test client as its boot phase.
#include "board/qemu/qemu_board.h"
#include "tests/support/post_client.h"

extern "C" EFI_STATUS EFIAPI PostCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  vantrel::InitFirmware(image, system_table);
  vantrel::board::RunQemuBoard({.boot_phase = vantrel::RunPostClient});
}
