#include "board/ip4_config.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

EFI_STATUS EFIAPI Start(EFI_IP4_CONFIG_PROTOCOL*, EFI_EVENT, EFI_EVENT) { return EFI_UNSUPPORTED; }
EFI_STATUS EFIAPI Stop(EFI_IP4_CONFIG_PROTOCOL*) { return EFI_NOT_STARTED; }
EFI_STATUS EFIAPI GetData(EFI_IP4_CONFIG_PROTOCOL*, size_t*, EFI_IP4_IPCONFIG_DATA*) { return EFI_NOT_STARTED; }

}  // namespace

Ip4Config::Ip4Config() : protocol_{Start, Stop, GetData} {
  MarkControllers();
  IgnoreStatus(watch_.WatchProtocol(EFI_IP4_PROTOCOL::kServiceGuid, [this] { MarkControllers(); }),
               "without the watch the board goes on as if the protocol never came");
}

void Ip4Config::MarkControllers() {
  for (EFI_HANDLE controller : LocateHandles(EFI_IP4_PROTOCOL::kServiceGuid)) {
    if (!HandleProtocol<EFI_IP4_CONFIG_PROTOCOL>(controller))
      IgnoreStatus(
          installed_.emplace_back().Install(controller, &protocol_),
          "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  }
}

}  // namespace vantrel::board
