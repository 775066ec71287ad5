#include "boot/health/boot_device_repair.h"

#include <algorithm>

#include "boot/health/health_report.h"
#include "platform/protocol.h"
#include "platform/uefi/form_browser.h"

namespace vantrel::boot {
namespace {

using OpenEntry = EFI_OPEN_PROTOCOL_INFORMATION_ENTRY;

// Who holds the handle's protocols open, as their driver or for a child.
std::vector<OpenEntry> ListUsers(EFI_HANDLE handle) {
  constexpr uint32_t kInUse = EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;
  EFI_GUID** guids = nullptr;
  size_t guid_count = 0;
  if (EFI_ERROR(BootServices().ProtocolsPerHandle(handle, &guids, &guid_count))) return {};
  const PoolPtr<EFI_GUID*> owned_guids(guids);

  std::vector<OpenEntry> users;
  for (const EFI_GUID* guid : std::span(guids, guid_count)) {
    OpenEntry* entries = nullptr;
    size_t count = 0;
    if (EFI_ERROR(BootServices().OpenProtocolInformation(handle, guid, &entries, &count))) continue;
    const PoolPtr<OpenEntry> owned_entries(entries);
    for (const OpenEntry& entry : std::span(entries, count)) {
      if (entry.Attributes & kInUse) users.push_back(entry);
    }
  }
  return users;
}

}  // namespace

bool IsUnderAgent(EFI_HANDLE agent, EFI_HANDLE handle) {
  std::vector<EFI_HANDLE> agents = {agent};
  for (size_t next = 0; next < agents.size(); ++next) {
    for (const OpenEntry& user : ListUsers(agents[next])) {
      if (user.AgentHandle == handle || user.ControllerHandle == handle) return true;
      if (std::ranges::find(agents, user.AgentHandle) == agents.end()) agents.push_back(user.AgentHandle);
    }
  }
  return false;
}

bool HasDriverHealthManager(EFI_HANDLE handle) {
  return std::ranges::any_of(LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid),
                             [handle](EFI_HANDLE driver) { return IsUnderAgent(driver, handle); });
}

EFI_STATUS RepairBootDeviceHealth(const DevicePath& path) {
  const auto device = LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path);
  if (!device) return device.status();
  if (!HasDriverHealthManager(device->handle)) return EFI_UNSUPPORTED;
  auto* driver = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(device->handle);
  if (!driver) return EFI_UNSUPPORTED;

  const auto report = ReadHealthReport(*driver, device->handle);
  if (!LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>()) return EFI_NOT_FOUND;
  if (report && report->state == EFI_DRIVER_HEALTH_STATUS::kRepairRequired &&
      EFI_ERROR(driver->Repair(driver, device->handle, nullptr, nullptr))) {
    return EFI_UNSUPPORTED;
  }
  return ReadHealthState(*driver, device->handle) == EFI_DRIVER_HEALTH_STATUS::kHealthy ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

}  // namespace vantrel::boot
