// Dials four times over the stock network stack, and prints the session record. Nothing here carries IP in a session.
#include "board/qemu/qemu_board.h"
#include "platform/debug.h"
#include "platform/protocol.h"
#include "platform/protocols/pppoe_data.h"
#include "platform/uefi/managed_network.h"
#include "update/net/ppp/dialer.h"

namespace vantrel::update {
namespace {

std::string Record() {
  const auto* record = LocateProtocol<PPPOE_DATA_PROTOCOL>();
  if (!record) return "none";
  std::string text;
  for (const uint8_t byte : BytesOf(*record)) text += FormatAscii("%02x", byte);
  return text;
}

std::string Dial(const PppoeLinkFactory& dialer, char password) {
  const auto ports = LocateHandles(EFI_MANAGED_NETWORK_PROTOCOL::kServiceGuid);
  if (ports.empty()) return "no port";
  auto link = dialer(ports[0], std::string(kMaxPppoeCredential, 'n'), std::string(kMaxPppoeCredential, password));
  if (!link) return "no link";
  if (EFI_ERROR((*link)->Discovery())) return "no session, " + Record();
  const auto addresses = (*link)->Session();
  if (!addresses) return "refused, " + Record();
  return FormatAscii("host %d, %a", addresses->local.Addr[3], Record());
}

void Check(board::Board& board) {
  const PppoeLinkFactory dialer = PppoeDialer(board.image());
  Debug("check: silent: %a", Dial(dialer, 'p'));
  Debug("check: wrong: %a", Dial(dialer, 'q'));
  Debug("check: PAP: %a", Dial(dialer, 'p'));
  Debug("check: CHAP: %a", Dial(dialer, 'p'));
  Debug("check: stopped: %a", Record());
}

}  // namespace

extern "C" EFI_STATUS EFIAPI PppoeCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  board::RunQemuBoard({.boot_phase = Check});
}

}  // namespace vantrel::update
