#include "platform/protocol.h"

#include <utility>

#include "platform/pool.h"
#include "platform/result.h"

namespace vantrel {
namespace {

std::vector<EFI_HANDLE> Locate(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* protocol) {
  size_t count = 0;
  EFI_HANDLE* handles = nullptr;
  if (EFI_ERROR(BootServices().LocateHandleBuffer(how, protocol, nullptr, &count, &handles))) return {};
  const PoolPtr<EFI_HANDLE> owner(handles);
  return std::vector<EFI_HANDLE>(handles, handles + count);
}

}  // namespace

std::vector<EFI_HANDLE> LocateHandles(const EFI_GUID& protocol) { return Locate(ByProtocol, &protocol); }
std::vector<EFI_HANDLE> LocateAllHandles() { return Locate(AllHandles, nullptr); }

void SignalProtocolEvent(const EFI_GUID& guid) {
  IgnoreStatus(InstalledProtocol().Install(nullptr, guid, nullptr), "a signal that finds no listener changes nothing");
}

InstalledProtocol& InstalledProtocol::operator=(InstalledProtocol&& other) noexcept {
  Uninstall();
  handle_ = std::exchange(other.handle_, nullptr);
  guid_ = other.guid_;
  interface_ = other.interface_;
  return *this;
}

EFI_STATUS InstalledProtocol::Install(EFI_HANDLE handle, const EFI_GUID& guid, void* interface) {
  Uninstall();
  RETURN_IF_ERROR(BootServices().InstallProtocolInterface(&handle, &guid, EFI_NATIVE_INTERFACE, interface));
  handle_ = handle;
  guid_ = guid;
  interface_ = interface;
  return EFI_SUCCESS;
}

void InstalledProtocol::Uninstall() {
  if (handle_)
    IgnoreStatus(BootServices().UninstallProtocolInterface(std::exchange(handle_, nullptr), &guid_, interface_),
                 "an interface that the firmware will not remove stays installed either way");
}

}  // namespace vantrel
