#include "boot/launch/boot_paths.h"

#include "boot/names/disks.h"
#include "platform/protocol.h"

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

Result<EFI_HANDLE> LoadBootImage(EFI_HANDLE parent, const DevicePath& path) {
  EFI_HANDLE image = nullptr;
  const EFI_STATUS status = BootServices().LoadImage(true, parent, path.get(), nullptr, 0, &image);
  if (!EFI_ERROR(status)) return image;
  // With this status the image is in memory, but may not be started.
  if (status == EFI_SECURITY_VIOLATION && image) BootServices().UnloadImage(image);
  return status;
}

Result<EFI_HANDLE> LoadFileOn(EFI_HANDLE parent, EFI_HANDLE volume, TextView file) {
  auto path = DevicePath::OfHandle(volume);
  if (!path) return path.status();
  return LoadBootImage(parent, path->AppendFile(file));
}

}  // namespace vantrel::boot
