#include "boot/names/disk_option_name.h"

#include "boot/names/disks.h"
#include "boot/names/sata_ports.h"
#include "platform/format.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/file_system.h"
#include "resources/string_ids.h"

namespace vantrel::boot {

std::optional<Text> GetBootDeviceDisplayName(engine::HiiStrings& hii, const DevicePath& short_path, const Text& name) {
  const auto path = ExpandHardDriveDevicePath(short_path);
  if (!path) return std::nullopt;
  if (!LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, *path)) {
    return Format(hii.OwnString(strings::kDriveNotPresent), name);
  }
  const auto partition = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::kGuid, *path);
  if (!partition) return std::nullopt;
  EFI_HANDLE disk = GetWholeDiskHandle(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  const Text model = GetDiskModelName(disk);
  const auto port = GetSataPortIndex(disk);
  if (!port) {
    // Two disks of the same kind, whose driver names neither, would read the same.
    const auto place = model.empty() ? GetDiskLocationText(disk) : std::optional(model);
    return place ? Format(u"%s (%s)", name, *place) : name;
  }
  if (*port == kM2Port) return Format(u"%s (M.2: %s)", name, model);
  return Format(u"%s (SATA6G_%d: %s)", name, *port + 1, model);
}

}  // namespace vantrel::boot
