// Finding and installing protocols. The GUID of a protocol is the kGuid of its struct.
#pragma once

#include <vector>

#include "platform/firmware.h"
#include "platform/result.h"

namespace vantrel {

// The first instance, or null.
template <typename Protocol>
Protocol* LocateProtocol(const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  return EFI_ERROR(BootServices().LocateProtocol(&guid, nullptr, &interface)) ? nullptr
                                                                              : static_cast<Protocol*>(interface);
}

// The instance on a handle, or null.
template <typename Protocol>
Protocol* HandleProtocol(EFI_HANDLE handle, const EFI_GUID& guid = Protocol::kGuid) {
  void* interface = nullptr;
  return EFI_ERROR(BootServices().HandleProtocol(handle, &guid, &interface)) ? nullptr
                                                                             : static_cast<Protocol*>(interface);
}

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& protocol);
std::vector<EFI_HANDLE> LocateAllHandles();

// Every instance, in handle order.
template <typename Protocol>
std::vector<Protocol*> LocateProtocols() {
  std::vector<Protocol*> instances;
  for (EFI_HANDLE handle : LocateHandles(Protocol::kGuid)) {
    if (auto* instance = HandleProtocol<Protocol>(handle)) instances.push_back(instance);
  }
  return instances;
}

// Tells the drivers that watch this GUID, by installing a null interface under it and taking it away again.
void SignalProtocolEvent(const EFI_GUID& guid);

// An interface that stays installed for as long as this object lives.
class InstalledProtocol {
 public:
  InstalledProtocol() = default;
  InstalledProtocol(InstalledProtocol&& other) noexcept { *this = std::move(other); }
  InstalledProtocol& operator=(InstalledProtocol&& other) noexcept;
  ~InstalledProtocol() { Uninstall(); }

  // On a new handle when `handle` is null. Whatever this object held before is uninstalled.
  EFI_STATUS Install(EFI_HANDLE handle, const EFI_GUID& guid, void* interface);
  template <typename Protocol>
  EFI_STATUS Install(EFI_HANDLE handle, Protocol* interface) {
    return Install(handle, Protocol::kGuid, interface);
  }
  void Uninstall();

  explicit operator bool() const { return handle_ != nullptr; }
  EFI_HANDLE handle() const { return handle_; }

 private:
  EFI_HANDLE handle_ = nullptr;
  EFI_GUID guid_{};
  void* interface_ = nullptr;
};

// A protocol table with the object behind it, for slots that get a `self` pointer.
template <typename Protocol, typename Owner>
struct BoundProtocol {
  static Owner& OwnerOf(const Protocol* self) { return *reinterpret_cast<const BoundProtocol*>(self)->owner; }

  Protocol table;
  Owner* owner;
};

}  // namespace vantrel
