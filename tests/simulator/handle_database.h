#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/device_path.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class EventQueue;

// Handles, the protocols on them, who has opened those and who waits for new ones.
class HandleDatabase {
 public:
  explicit HandleDatabase(EventQueue& events) : events_(events) {}

  void PowerOn(EFI_BOOT_SERVICES& services);

  // Installs on `handle`, or on a new one when it is null, and returns the handle. Watchers are notified.
  EFI_HANDLE Install(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface);
  template <typename Protocol>
  EFI_HANDLE Install(EFI_HANDLE handle, const Protocol* interface) {
    return Install(handle, Protocol::kGuid, interface);
  }
  // The path is copied.
  EFI_HANDLE InstallPath(EFI_HANDLE handle, const DevicePath& path);
  // Installs an instance that searches find after every other one.
  void InstallFallback(const EFI_GUID& guid, const void* interface);
  // Takes a protocol off every handle, as on a platform that lacks it.
  void RemoveProtocol(const EFI_GUID& guid);
  // Takes every protocol off a handle.
  void RemoveHandle(EFI_HANDLE handle);

  // The installed instances: of one protocol, or of all.
  size_t Count(const EFI_GUID& guid) const;
  size_t Count() const { return instances_.size(); }
  // The opens that need a CloseProtocol and have not had it.
  size_t OpenProtocols() const;
  // The handles that ConnectController was called for. It starts no drivers: devices are there from power-on.
  const std::vector<EFI_HANDLE>& connected() const { return connected_; }

 private:
  struct Instance {
    EFI_HANDLE handle;
    EFI_GUID guid;
    void* interface;
    size_t serial;  // Rises with each installation, so that a watcher can tell what it has not seen.
    bool fallback = false;
    std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> opens;
  };
  struct Watcher {
    EFI_GUID guid;
    EFI_EVENT event;
    size_t seen = 0;
  };

  static EFI_STATUS EFIAPI InstallMultiple(EFI_HANDLE* handle, ...);
  static EFI_STATUS EFIAPI UninstallMultiple(EFI_HANDLE handle, ...);
  EFI_STATUS InstallInterface(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type, void* interface);
  EFI_STATUS ReinstallInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* old_interface, void* interface);
  EFI_STATUS UninstallInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* interface);
  EFI_STATUS HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface);
  EFI_STATUS RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration);
  EFI_STATUS LocateHandle(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration, size_t* size,
                          EFI_HANDLE* handles);
  EFI_STATUS LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration, size_t* count,
                                EFI_HANDLE** handles);
  EFI_STATUS LocateProtocol(const EFI_GUID* guid, void* registration, void** interface);
  EFI_STATUS LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
  EFI_STATUS OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                          EFI_HANDLE controller, uint32_t attributes);
  EFI_STATUS CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent, EFI_HANDLE controller);
  EFI_STATUS OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                     EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count);
  EFI_STATUS ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count);
  EFI_STATUS ConnectController(EFI_HANDLE controller, EFI_HANDLE* drivers, const EFI_DEVICE_PATH_PROTOCOL* remaining,
                               bool recursive);
  EFI_STATUS DisconnectController(EFI_HANDLE controller, EFI_HANDLE driver, EFI_HANDLE child);

  bool Exists(EFI_HANDLE handle) const;
  Instance* Find(EFI_HANDLE handle, const EFI_GUID& guid);
  // The oldest instance that this watcher has not seen, which it then has.
  const Instance* TakeUnseen(void* registration);
  std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration);
  EFI_STATUS Add(EFI_HANDLE* handle, const EFI_GUID* guid, void* interface);
  void Announce(EFI_GUID guid);

  EventQueue& events_;
  std::vector<Instance> instances_;  // In the order in which searches find them.
  std::map<void*, Watcher> watchers_;
  std::deque<DevicePath> paths_;
  std::map<EFI_GUID, EFI_GUID> listed_guids_;  // What the results of ProtocolsPerHandle point to.
  std::vector<EFI_HANDLE> connected_;
  size_t last_serial_ = 0;
};

}  // namespace vantrel::sim
