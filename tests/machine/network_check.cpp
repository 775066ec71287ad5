// Downloads the newest image over the stock network stack, first by DHCP and then with a fixed address.
#include "board/qemu/qemu_board.h"
#include "platform/adapters/crc32.h"
#include "platform/debug.h"
#include "update/net/connection.h"

namespace vantrel::update {
namespace {

void Fetch(Connection& connection, const char* way, const LinkChoice& link) {
  const auto fail = [way](EFI_STATUS status) { Debug("check: %a: %r", way, status); };
  if (const EFI_STATUS status = connection.Connect(link); EFI_ERROR(status)) return fail(status);
  const auto update = connection.FindUpdate();
  if (!update || !*update) return fail(update.status());
  unsigned percent = 0;
  const auto image = connection.Download(**update, [&](unsigned now) { percent = now; });
  if (!image) return fail(image.status());
  Debug("check: %a: %a, %d%%, CRC %08x", way, (*update)->name, percent, Crc32(*image));
}

void Check(board::Board& board) {
  Connection connection(board.image());
  Fetch(connection, "DHCP", ByDhcp{});
  Fetch(connection, "fixed",
        ByFixedAddress{{{192, 0, 2, 7}}, {{255, 255, 255, 0}}, {{192, 0, 2, 1}}, {{192, 0, 2, 1}}});
}

}  // namespace

extern "C" EFI_STATUS EFIAPI NetworkCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  board::RunQemuBoard({.boot_phase = Check});
}

}  // namespace vantrel::update
