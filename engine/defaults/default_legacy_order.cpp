#include "engine/defaults/default_legacy_order.h"

#include <algorithm>

#include "engine/values/legacy_order.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"

namespace vantrel::engine {
namespace {

// USB drives are hard disks too, in a group of their own.
constexpr uint32_t kBbsHardDisk = 2;

bool IsUsbGroup(const LegacyGroup& group, std::span<const EFI_HANDLE> devices) {
  if (group.entries.empty()) return false;
  const auto index = static_cast<uint8_t>(group.entries.front());
  return index < devices.size() && IsUsbDevice(devices[index]);
}

}  // namespace

bool IsUsbDevice(EFI_HANDLE device) {
  if (!device) return false;
  const auto path = DevicePath::OfHandle(device);
  return path && (path->Contains(DeviceNodeKind::kUsb) || path->Contains(DeviceNodeKind::kUsbClass) ||
                  path->Contains(DeviceNodeKind::kUsbWwid));
}

Result<Buffer> ReorderDefaultLegacyDevOrder(Bytes defaults, Bytes current, std::span<const EFI_HANDLE> devices) {
  if (defaults.size() != current.size()) return EFI_BAD_BUFFER_SIZE;
  auto unplaced = ParseLegacyGroups(defaults);
  if (unplaced.empty() || unplaced.back().offset + unplaced.back().size != defaults.size()) return EFI_VOLUME_CORRUPTED;

  ByteWriter image;
  for (const LegacyGroup& group : ParseLegacyGroups(current)) {
    const auto match = std::ranges::find_if(unplaced, [&](const LegacyGroup& candidate) {
      return candidate.bbs_type == group.bbs_type &&
             (group.bbs_type != kBbsHardDisk || IsUsbGroup(candidate, devices) == IsUsbGroup(group, devices));
    });
    if (match == unplaced.end()) continue;
    image.Append(match->In(defaults));
    unplaced.erase(match);
  }
  return Buffer::CopyOf(unplaced.empty() ? image.bytes() : defaults);
}

}  // namespace vantrel::engine
