// From the path in a boot option to a loaded image.
#pragma once

#include <vector>

#include "platform/device_path.h"

namespace vantrel::boot {

inline constexpr TextView kDefaultBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// Whether the legacy BIOS boots it.
bool IsLegacyPath(const DevicePath& path);

// Puts the way to the partition in front of a path that begins with a hard-drive node; any other path is given back as
// it is. EFI_NOT_FOUND when no drive has that partition.
Result<DevicePath> ResolveBootPath(const DevicePath& path);

// A path of file nodes alone, which names no device: the file is looked for on every file system.
bool IsFilePathAlone(const DevicePath& path);

// The file systems on the partitions of a whole device (a disk, a stick, an NVMe namespace) that the path ends at.
std::vector<EFI_HANDLE> ListVolumesUnder(const DevicePath& device);

// These load with the boot policy, and leave nothing loaded when they fail.
Result<EFI_HANDLE> LoadBootImage(EFI_HANDLE parent, const DevicePath& path);
Result<EFI_HANDLE> LoadFileOn(EFI_HANDLE parent, EFI_HANDLE volume, TextView file);
// The volume's path with `tail` after it.
Result<EFI_HANDLE> LoadPathOn(EFI_HANDLE parent, EFI_HANDLE volume, const DevicePath& tail);

}  // namespace vantrel::boot
