#pragma once

#include "platform/protocol.h"

namespace vantrel::board {

// Puts `ours` in place of every instance of its protocol, for good. Returns the one that drivers found before, or null.
template <typename Protocol>
Protocol* OverrideProtocol(Protocol* ours) {
  auto* previous = LocateProtocol<Protocol>();
  const auto handles = LocateHandles(Protocol::kGuid);
  for (EFI_HANDLE handle : handles) {
    BootServices().ReinstallProtocolInterface(handle, &Protocol::kGuid, HandleProtocol<Protocol>(handle), ours);
  }
  if (handles.empty()) {
    EFI_HANDLE handle = nullptr;
    BootServices().InstallProtocolInterface(&handle, &Protocol::kGuid, EFI_NATIVE_INTERFACE, ours);
  }
  return previous;
}

}  // namespace vantrel::board
