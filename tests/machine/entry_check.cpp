// The reference board on a machine that refuses the driver its POST services, once.
#include <utility>

#include "board/qemu/qemu_board.h"
#include "platform/debug.h"
#include "platform/protocols/post_services.h"

namespace vantrel::board {
namespace {

using InstallProtocol = decltype(EFI_BOOT_SERVICES::InstallProtocolInterface);
InstallProtocol stock_install = nullptr;

EFI_STATUS EFIAPI RefusePostServices(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type,
                                     void* interface) {
  if (*guid != POST_SERVICES_PROTOCOL::kGuid) return stock_install(handle, guid, type, interface);
  BootServices().InstallProtocolInterface = stock_install;
  return EFI_OUT_OF_RESOURCES;
}

}  // namespace

extern "C" EFI_STATUS EFIAPI EntryCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  InitFirmware(image, system_table);
  const auto refuse = [](Board&) {
    stock_install = std::exchange(BootServices().InstallProtocolInterface, RefusePostServices);
  };
  RunQemuBoard({.before_driver = refuse});
}

}  // namespace vantrel::board
