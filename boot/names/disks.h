// From a boot option's path, or a partition, to the disk behind it.
#pragma once

#include <optional>

#include "platform/device_path.h"

namespace vantrel::boot {

// What a hard-drive node holds after its header.
struct [[gnu::packed]] HARD_DRIVE_NODE {
  static constexpr uint8_t kMbrSignature = 1;
  static constexpr uint8_t kGuidSignature = 2;

  uint32_t PartitionNumber;
  uint64_t PartitionStart;
  uint64_t PartitionSize;
  uint8_t Signature[16];
  uint8_t MbrType;
  uint8_t SignatureType;
};
static_assert(sizeof(HARD_DRIVE_NODE) == 38);

// Drives pad their names.
Text WithoutTrailingBlanks(TextView name);

// The disk that holds this partition; any other handle is returned as it is.
EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE handle);

// The full form of a path that begins with a hard-drive node; nothing when no partition matches that node.
std::optional<DevicePath> ExpandHardDriveDevicePath(const DevicePath& short_path);

// " (476940MB) ", when the path leads to a disk with a medium.
std::optional<Text> GetDiskSizeText(const DevicePath& path);

struct ControllerName {
  std::optional<Text> name;
  // Some driver of the controller has the child that was asked about, whether or not it names it.
  bool has_child = false;
};

// What the drivers that manage the controller call it, or one of its children.
ControllerName GetControllerName(EFI_HANDLE controller, EFI_HANDLE child = nullptr);

// Empty when no driver names the disk. Drivers that join padded fields of the drive's identity with dashes
// ("SERIAL    -MODEL     -1") have the padding of each field trimmed.
Text GetDiskModelName(EFI_HANDLE disk);

// Where the disk's controller sits on the PCI bus, "PCI 00:04.0", for a disk that no model or port tells apart.
std::optional<Text> GetDiskLocationText(EFI_HANDLE disk);

}  // namespace vantrel::boot
