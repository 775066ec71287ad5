#pragma once

#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::board {

// Puts `ours` in place of every instance of its protocol, for good. Returns the one that drivers found before, or null.
template <typename Protocol>
Protocol* OverrideProtocol(Protocol* ours) {
  auto* previous = LocateProtocol<Protocol>();
  const auto handles = LocateHandles(Protocol::kGuid);
  for (EFI_HANDLE handle : handles) {
    IgnoreStatus(
        BootServices().ReinstallProtocolInterface(handle, &Protocol::kGuid, HandleProtocol<Protocol>(handle), ours),
        "an interface that the firmware will not replace keeps the stock one");
  }
  if (handles.empty()) {
    EFI_HANDLE handle = nullptr;
    IgnoreStatus(
        BootServices().InstallProtocolInterface(&handle, &Protocol::kGuid, EFI_NATIVE_INTERFACE, ours),
        "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  }
  return previous;
}

}  // namespace vantrel::board
