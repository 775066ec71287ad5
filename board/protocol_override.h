#pragma once

#include "platform/protocol.h"

namespace vantrel::board {

// Makes `ours` the instance of its protocol that drivers find, for good. Returns the one that it replaces, or null.
template <typename Protocol>
Protocol* OverrideProtocol(Protocol* ours) {
  const auto handles = LocateHandles(Protocol::kGuid);
  if (handles.empty()) {
    EFI_HANDLE handle = nullptr;
    BootServices().InstallProtocolInterface(&handle, &Protocol::kGuid, EFI_NATIVE_INTERFACE, ours);
    return nullptr;
  }
  auto* previous = HandleProtocol<Protocol>(handles.front());
  BootServices().ReinstallProtocolInterface(handles.front(), &Protocol::kGuid, previous, ours);
  return previous;
}

}  // namespace vantrel::board
