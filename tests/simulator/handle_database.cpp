#include "tests/simulator/handle_database.h"

#include <algorithm>

#include "platform/result.h"
#include "tests/simulator/event_queue.h"

namespace vantrel::sim {
namespace {

constexpr uint32_t kOwningOpens = EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_EXCLUSIVE;
constexpr uint32_t kOpensToClose = kOwningOpens | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;

struct GuidAndInterface {
  const EFI_GUID* guid;
  void* interface;
};

std::vector<GuidAndInterface> ReadPairs(__builtin_ms_va_list arguments) {
  std::vector<GuidAndInterface> pairs;
  while (const auto* guid = __builtin_va_arg(arguments, const EFI_GUID*)) {
    pairs.push_back({guid, __builtin_va_arg(arguments, void*)});
  }
  return pairs;
}

template <typename T>
EFI_STATUS ReturnInPool(const std::vector<T>& items, T** buffer, size_t* count) {
  if (!buffer || !count) return EFI_INVALID_PARAMETER;
  *buffer = static_cast<T*>(PoolCopy(ElementBytes(items)));
  *count = items.size();
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

}  // namespace

void HandleDatabase::PowerOn(EFI_BOOT_SERVICES& services) {
  using Self = HandleDatabase;
  instances_.clear();
  watchers_.clear();
  paths_.clear();
  connected_.clear();
  services.InstallMultipleProtocolInterfaces = InstallMultiple;
  services.UninstallMultipleProtocolInterfaces = UninstallMultiple;
  ServeTable<&Self::InstallInterface>(this, services.InstallProtocolInterface, "installing", TPL_NOTIFY);
  ServeTable<&Self::ReinstallInterface>(this, services.ReinstallProtocolInterface, "reinstalling", TPL_NOTIFY);
  ServeTable<&Self::UninstallInterface>(this, services.UninstallProtocolInterface, "uninstalling", TPL_NOTIFY);
  ServeTable<&Self::HandleProtocol>(this, services.HandleProtocol, "HandleProtocol", TPL_NOTIFY);
  ServeTable<&Self::RegisterProtocolNotify>(this, services.RegisterProtocolNotify, "RegisterProtocolNotify",
                                            TPL_NOTIFY);
  ServeTable<&Self::LocateHandle>(this, services.LocateHandle, "LocateHandle", TPL_NOTIFY);
  ServeTable<&Self::LocateHandleBuffer>(this, services.LocateHandleBuffer, "LocateHandleBuffer", TPL_NOTIFY);
  ServeTable<&Self::LocateProtocol>(this, services.LocateProtocol, "LocateProtocol", TPL_NOTIFY);
  ServeTable<&Self::LocateDevicePath>(this, services.LocateDevicePath, "LocateDevicePath", TPL_NOTIFY);
  ServeTable<&Self::OpenProtocol>(this, services.OpenProtocol, "OpenProtocol", TPL_NOTIFY);
  ServeTable<&Self::CloseProtocol>(this, services.CloseProtocol, "CloseProtocol", TPL_NOTIFY);
  ServeTable<&Self::OpenProtocolInformation>(this, services.OpenProtocolInformation, "listing opens", TPL_NOTIFY);
  ServeTable<&Self::ProtocolsPerHandle>(this, services.ProtocolsPerHandle, "ProtocolsPerHandle", TPL_NOTIFY);
  ServeTable<&Self::ConnectController>(this, services.ConnectController, "ConnectController", TPL_CALLBACK);
  ServeTable<&Self::DisconnectController>(this, services.DisconnectController, "DisconnectController", TPL_CALLBACK);
}

EFI_HANDLE HandleDatabase::Install(EFI_HANDLE handle, const EFI_GUID& guid, const void* interface) {
  const HostScope host;
  if (EFI_ERROR(InstallInterface(&handle, &guid, EFI_NATIVE_INTERFACE, const_cast<void*>(interface)))) {
    Complain("the handle is unknown or has that protocol already");
  }
  return handle;
}

EFI_HANDLE HandleDatabase::InstallPath(EFI_HANDLE handle, const DevicePath& path) {
  const HostScope host;
  return Install(handle, paths_.emplace_back(path).get());
}

void HandleDatabase::InstallFallback(const EFI_GUID& guid, const void* interface) {
  Find(Install(nullptr, guid, interface), guid)->fallback = true;
}

void HandleDatabase::RemoveProtocol(const EFI_GUID& guid) {
  std::erase_if(instances_, [&](const Instance& instance) { return instance.guid == guid; });
}

void HandleDatabase::RemoveHandle(EFI_HANDLE handle) {
  std::erase_if(instances_, [&](const Instance& instance) { return instance.handle == handle; });
}

size_t HandleDatabase::Count(const EFI_GUID& guid) const {
  return std::ranges::count(instances_, guid, &Instance::guid);
}

size_t HandleDatabase::OpenProtocols() const {
  size_t count = 0;
  for (const Instance& instance : instances_) {
    count += std::ranges::count_if(instance.opens, [](const auto& open) { return open.Attributes & kOpensToClose; });
  }
  return count;
}

EFI_STATUS HandleDatabase::InstallMultiple(EFI_HANDLE* handle, ...) {
  const HostScope host;
  CheckPriority("installing", TPL_NOTIFY);
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const auto pairs = ReadPairs(arguments);
  __builtin_ms_va_end(arguments);

  HandleDatabase& self = *table_owner<HandleDatabase>;
  if (!handle || (*handle && !self.Exists(*handle))) return EFI_INVALID_PARAMETER;
  for (const auto& pair : pairs) {
    if (self.Find(*handle, *pair.guid)) return EFI_INVALID_PARAMETER;
  }
  // Watchers hear of none until all are there.
  for (const auto& pair : pairs) RETURN_IF_ERROR(self.Add(handle, pair.guid, pair.interface));
  for (const auto& pair : pairs) self.Announce(*pair.guid);
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::UninstallMultiple(EFI_HANDLE handle, ...) {
  const HostScope host;
  CheckPriority("uninstalling", TPL_NOTIFY);
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const auto pairs = ReadPairs(arguments);
  __builtin_ms_va_end(arguments);

  HandleDatabase& self = *table_owner<HandleDatabase>;
  const std::vector<Instance> before = self.instances_;
  for (const auto& pair : pairs) {
    if (!EFI_ERROR(self.UninstallInterface(handle, pair.guid, pair.interface))) continue;
    self.instances_ = before;
    return EFI_INVALID_PARAMETER;
  }
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::InstallInterface(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE,
                                            void* interface) {
  RETURN_IF_ERROR(Add(handle, guid, interface));
  Announce(*guid);
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::ReinstallInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* old_interface,
                                              void* interface) {
  if (!guid || !Exists(handle)) return EFI_INVALID_PARAMETER;
  Instance* instance = Find(handle, *guid);
  if (!instance || instance->interface != old_interface) return EFI_NOT_FOUND;
  instance->interface = interface;
  instance->serial = ++last_serial_;
  Announce(*guid);
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::UninstallInterface(EFI_HANDLE handle, const EFI_GUID* guid, void* interface) {
  if (!guid || !Exists(handle)) return EFI_INVALID_PARAMETER;
  const Instance* instance = Find(handle, *guid);
  if (!instance || instance->interface != interface) return EFI_NOT_FOUND;
  if (std::ranges::any_of(instance->opens, [](const auto& open) { return open.Attributes & kOpensToClose; })) {
    return EFI_ACCESS_DENIED;
  }
  instances_.erase(instances_.begin() + (instance - instances_.data()));
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::HandleProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface) {
  if (!guid || !interface || !Exists(handle)) return EFI_INVALID_PARAMETER;
  const Instance* instance = Find(handle, *guid);
  *interface = instance ? instance->interface : nullptr;
  return instance ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS HandleDatabase::RegisterProtocolNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration) {
  if (!guid || !registration || !events_.Exists(event)) return EFI_INVALID_PARAMETER;
  *registration = NewToken();
  watchers_[*registration] = {*guid, event};
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::LocateHandle(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration,
                                        size_t* size, EFI_HANDLE* handles) {
  const auto watchers = watchers_;
  const auto found = Search(how, guid, registration);
  if (found.empty()) return EFI_NOT_FOUND;
  const EFI_STATUS status = CopyOut(ElementBytes(found), size, handles);
  if (EFI_ERROR(status)) watchers_ = watchers;  // The caller has not seen it after all.
  return status;
}

EFI_STATUS HandleDatabase::LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration,
                                              size_t* count, EFI_HANDLE** handles) {
  if (!count || !handles) return EFI_INVALID_PARAMETER;
  *count = 0;
  *handles = nullptr;
  const auto found = Search(how, guid, registration);
  return found.empty() ? EFI_NOT_FOUND : ReturnInPool(found, handles, count);
}

EFI_STATUS HandleDatabase::LocateProtocol(const EFI_GUID* guid, void* registration, void** interface) {
  if (!guid || !interface) return EFI_INVALID_PARAMETER;
  *interface = nullptr;
  if (registration) {
    const auto found = Search(ByRegisterNotify, guid, registration);
    return found.empty() ? EFI_NOT_FOUND : HandleProtocol(found.front(), guid, interface);
  }
  // The first handle that has it, as a search would list them; a driver asks this for each string it reads.
  const auto found = std::ranges::find(instances_, *guid, &Instance::guid);
  if (found == instances_.end()) return EFI_NOT_FOUND;
  *interface = found->interface;
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::LocateDevicePath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path,
                                            EFI_HANDLE* device) {
  if (!guid || !path || !device) return EFI_INVALID_PARAMETER;
  const auto wanted = DevicePath::FromFirmware(*path);
  if (!wanted) return EFI_INVALID_PARAMETER;
  size_t longest = 0;
  for (EFI_HANDLE handle : Search(ByProtocol, guid, nullptr)) {
    const Instance* instance = Find(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid);
    if (!instance) continue;
    const auto head = DevicePath::FromFirmware(static_cast<const EFI_DEVICE_PATH_PROTOCOL*>(instance->interface));
    if (!head || head->size() <= longest || !wanted->StartsWith(*head)) continue;
    longest = head->size();
    *device = handle;
  }
  if (longest == 0) return EFI_NOT_FOUND;
  const auto* rest = reinterpret_cast<const uint8_t*>(*path) + longest - sizeof(EFI_DEVICE_PATH_PROTOCOL);
  *path = reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(rest);
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::OpenProtocol(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                                        EFI_HANDLE controller, uint32_t attributes) {
  void* unwanted = nullptr;
  if (attributes == EFI_OPEN_PROTOCOL_TEST_PROTOCOL) return HandleProtocol(handle, guid, &unwanted);
  if ((attributes & kOpensToClose) && !Exists(agent)) return EFI_INVALID_PARAMETER;
  if ((attributes & kOpensToClose & ~EFI_OPEN_PROTOCOL_EXCLUSIVE) && !Exists(controller)) return EFI_INVALID_PARAMETER;
  RETURN_IF_ERROR(HandleProtocol(handle, guid, interface));
  auto& opens = Find(handle, *guid)->opens;
  for (auto& open : opens) {
    const bool same = open.AgentHandle == agent && open.ControllerHandle == controller && open.Attributes == attributes;
    if (attributes & kOwningOpens && open.Attributes & kOwningOpens) {
      return same ? EFI_ALREADY_STARTED : EFI_ACCESS_DENIED;
    }
    if (!same) continue;
    ++open.OpenCount;
    return EFI_SUCCESS;
  }
  opens.push_back({agent, controller, attributes, 1});
  return EFI_SUCCESS;
}

EFI_STATUS HandleDatabase::CloseProtocol(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent,
                                         EFI_HANDLE controller) {
  if (!guid || !Exists(handle)) return EFI_INVALID_PARAMETER;
  Instance* instance = Find(handle, *guid);
  const auto matches = [&](const auto& open) {
    return open.AgentHandle == agent && open.ControllerHandle == controller;
  };
  return instance && std::erase_if(instance->opens, matches) != 0 ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_STATUS HandleDatabase::OpenProtocolInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                                   EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count) {
  const Instance* instance = guid ? Find(handle, *guid) : nullptr;
  return instance ? ReturnInPool(instance->opens, entries, count) : EFI_NOT_FOUND;
}

EFI_STATUS HandleDatabase::ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count) {
  std::vector<EFI_GUID*> found;
  for (const Instance& instance : instances_) {
    if (instance.handle == handle) found.push_back(&(listed_guids_[instance.guid] = instance.guid));
  }
  return found.empty() ? EFI_INVALID_PARAMETER : ReturnInPool(found, guids, count);
}

EFI_STATUS HandleDatabase::ConnectController(EFI_HANDLE controller, EFI_HANDLE*, const EFI_DEVICE_PATH_PROTOCOL*,
                                             bool) {
  if (!Exists(controller)) return EFI_INVALID_PARAMETER;
  connected_.push_back(controller);
  return EFI_NOT_FOUND;
}

EFI_STATUS HandleDatabase::DisconnectController(EFI_HANDLE controller, EFI_HANDLE, EFI_HANDLE) {
  return Exists(controller) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

bool HandleDatabase::Exists(EFI_HANDLE handle) const {
  return std::ranges::find(instances_, handle, &Instance::handle) != instances_.end();
}

HandleDatabase::Instance* HandleDatabase::Find(EFI_HANDLE handle, const EFI_GUID& guid) {
  for (Instance& instance : instances_) {
    if (instance.handle == handle && instance.guid == guid) return &instance;
  }
  return nullptr;
}

const HandleDatabase::Instance* HandleDatabase::TakeUnseen(void* registration) {
  const auto found = watchers_.find(registration);
  if (found == watchers_.end()) return nullptr;
  Watcher& watcher = found->second;
  const Instance* oldest = nullptr;
  for (const Instance& instance : instances_) {
    if (instance.guid != watcher.guid || instance.serial <= watcher.seen) continue;
    if (!oldest || instance.serial < oldest->serial) oldest = &instance;
  }
  if (oldest) watcher.seen = oldest->serial;
  return oldest;
}

std::vector<EFI_HANDLE> HandleDatabase::Search(EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration) {
  std::vector<EFI_HANDLE> found;
  if (how == ByRegisterNotify) {
    if (const Instance* instance = TakeUnseen(registration)) found.push_back(instance->handle);
    return found;
  }
  for (const Instance& instance : instances_) {
    const bool wanted = how == AllHandles || (guid && instance.guid == *guid);
    if (wanted && std::ranges::find(found, instance.handle) == found.end()) found.push_back(instance.handle);
  }
  return found;
}

EFI_STATUS HandleDatabase::Add(EFI_HANDLE* handle, const EFI_GUID* guid, void* interface) {
  if (!handle || !guid || (*handle && (!Exists(*handle) || Find(*handle, *guid)))) return EFI_INVALID_PARAMETER;
  if (!*handle) *handle = NewToken();
  const auto first_fallback = std::ranges::find(instances_, true, &Instance::fallback);
  instances_.insert(first_fallback, {*handle, *guid, interface, ++last_serial_});
  return EFI_SUCCESS;
}

void HandleDatabase::Announce(EFI_GUID guid) {
  std::erase_if(watchers_, [this](const auto& entry) { return !events_.Exists(entry.second.event); });
  // A notification may add watchers and close the events of others.
  for (const auto& [registration, watcher] : std::map(watchers_)) {
    if (watcher.guid == guid && events_.Exists(watcher.event))
      IgnoreStatus(events_.SignalEvent(watcher.event),
                   "a watcher's event that cannot be signalled is one that was closed");
  }
}

}  // namespace vantrel::sim
