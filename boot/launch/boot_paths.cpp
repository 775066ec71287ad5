#include "boot/launch/boot_paths.h"

#include <algorithm>

#include "boot/names/disks.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/file_system.h"

namespace vantrel::boot {

bool IsLegacyPath(const DevicePath& path) {
  // Early firmware used the type's top bit as a flag.
  constexpr uint16_t kKindMask = 0x7FFF;
  const auto nodes = path.Nodes();
  return !nodes.empty() && DeviceNodeKind(static_cast<uint16_t>(nodes[0].kind) & kKindMask) == DeviceNodeKind::kBbs;
}

Result<DevicePath> ResolveBootPath(const DevicePath& path) {
  if (path.empty() || path.Nodes().front().kind != DeviceNodeKind::kHardDrive) return path;
  const auto expanded = ExpandHardDriveDevicePath(path);
  if (!expanded) return EFI_NOT_FOUND;
  return *expanded;
}

bool IsFilePathAlone(const DevicePath& path) {
  const auto nodes = path.Nodes();
  return !nodes.empty() &&
         std::ranges::all_of(nodes, [](const DeviceNode& node) { return node.kind == DeviceNodeKind::kFilePath; });
}

std::vector<EFI_HANDLE> ListVolumesUnder(const DevicePath& device) {
  std::vector<EFI_HANDLE> volumes;
  if (device.empty()) return volumes;
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const auto path = DevicePath::OfHandle(volume);
    if (path && *path != device && path->StartsWith(device)) volumes.push_back(volume);
  }
  return volumes;
}

Result<EFI_HANDLE> LoadBootImage(EFI_HANDLE parent, const DevicePath& path) {
  EFI_HANDLE image = nullptr;
  const EFI_STATUS status = BootServices().LoadImage(true, parent, path.get(), nullptr, 0, &image);
  if (!EFI_ERROR(status)) return image;
  // With this status the image is in memory, but may not be started.
  if (status == EFI_SECURITY_VIOLATION && image)
    IgnoreStatus(BootServices().UnloadImage(image),
                 "the violation is the status reported, and the image is not started either way");
  return status;
}

Result<EFI_HANDLE> LoadFileOn(EFI_HANDLE parent, EFI_HANDLE volume, TextView file) {
  return LoadPathOn(parent, volume, DevicePath().AppendFile(file));
}

Result<EFI_HANDLE> LoadPathOn(EFI_HANDLE parent, EFI_HANDLE volume, const DevicePath& tail) {
  auto path = DevicePath::OfHandle(volume);
  if (!path) return path.status();
  return LoadBootImage(parent, path->Append(tail));
}

}  // namespace vantrel::boot
