#include "boot/names/disks.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/pci_io.h"

namespace vantrel::boot {
namespace {

constexpr EFI_GUID kDiskIoGuid = MakeGuid("CE345171-BA0B-11D2-8E4F-00A0C969723B");
constexpr uint32_t kUnknownBlockSize = 0xFFFF;
constexpr size_t kMaxModelLength = 99;

const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE handle) {
  const auto* block_io = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
  return block_io ? block_io->Media : nullptr;
}

bool IsPartition(EFI_HANDLE handle) {
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(handle);
  return media != nullptr && media->LogicalPartition;
}

// The paths above the handle's, from its parent's up.
std::vector<DevicePath> AncestorPaths(EFI_HANDLE handle) {
  const DevicePath path = DevicePath::OfHandle(handle).value_or({});
  std::vector<DevicePath> ancestors;
  for (const DeviceNode& node : path.Nodes()) {
    if (node.offset != 0) ancestors.push_back(path.Before(node.offset));
  }
  std::ranges::reverse(ancestors);
  return ancestors;
}

// Where a partition lies on its disk may change, so that does not count.
bool IsSamePartition(const DeviceNode& a, const DeviceNode& b) {
  const auto first = ByteReader(a.data()).Read<HARD_DRIVE_NODE>();
  const auto second = ByteReader(b.data()).Read<HARD_DRIVE_NODE>();
  return first.PartitionNumber == second.PartitionNumber && first.SignatureType == second.SignatureType &&
         SameBytes(first.Signature, second.Signature);
}

bool IsHardDrive(const DeviceNode& node) {
  return node.kind == DeviceNodeKind::kHardDrive && node.data().size() >= sizeof(HARD_DRIVE_NODE);
}

std::optional<Text> GetBlockIoSizeText(const DevicePath& path) {
  const auto found = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::kGuid, path);
  const EFI_BLOCK_IO_MEDIA* media = found ? MediaOf(GetWholeDiskHandle(found->handle)) : nullptr;
  if (!media || !media->MediaPresent || media->BlockSize == kUnknownBlockSize) return std::nullopt;
  return Format(u" (%dMB) ", media->BlockSize * (media->LastBlock + 1) / kMiB);
}

std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> ListOpeners(EFI_HANDLE controller) {
  EFI_GUID** guids = nullptr;
  size_t guid_count = 0;
  if (EFI_ERROR(BootServices().ProtocolsPerHandle(controller, &guids, &guid_count))) return {};
  const PoolPtr<EFI_GUID*> owned_guids(guids);

  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> openers;
  for (const EFI_GUID* guid : std::span(guids, guid_count)) {
    // Its users are partition and file-system drivers, which name themselves and not the disk.
    if (*guid == kDiskIoGuid) continue;
    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
    size_t count = 0;
    if (EFI_ERROR(BootServices().OpenProtocolInformation(controller, guid, &entries, &count))) continue;
    const PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> owned_entries(entries);
    openers.insert(openers.end(), entries, entries + count);
  }
  return openers;
}

std::optional<Text> AskDriver(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
  using Names = EFI_COMPONENT_NAME_PROTOCOL;
  const char16_t* name = nullptr;
  const auto ask = [&](Names* names, const char* language) {
    return names && !EFI_ERROR(names->GetControllerName(names, controller, child, language, &name)) && name;
  };
  auto* names = HandleProtocol<Names>(driver);
  const bool named =
      names ? ask(names, "en-US") || ask(names, "en") : ask(HandleProtocol<Names>(driver, Names::kVersion1Guid), "eng");
  return named ? std::optional<Text>(name) : std::nullopt;
}

TextView TrimBlanks(TextView text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == TextView::npos) return {};
  return text.substr(first, text.find_last_not_of(u' ') + 1 - first);
}

Text WithoutPaddedFields(TextView name) {
  Text tidy;
  for (size_t start = 0;;) {
    const size_t end = name.find(u'-', start);
    tidy += TrimBlanks(name.substr(start, end == TextView::npos ? TextView::npos : end - start));
    if (end == TextView::npos) return tidy;
    tidy += u'-';
    start = end + 1;
  }
}

}  // namespace

Text WithoutTrailingBlanks(TextView name) { return Text(name.substr(0, name.find_last_not_of(u' ') + 1)); }

EFI_HANDLE GetWholeDiskHandle(EFI_HANDLE handle) {
  if (!IsPartition(handle)) return handle;
  for (const DevicePath& path : AncestorPaths(handle)) {
    const auto found = LocateDevicePath(EFI_BLOCK_IO_PROTOCOL::kGuid, path);
    if (!found) break;
    if (!IsPartition(found->handle)) return found->handle;
  }
  return handle;
}

std::optional<DevicePath> ExpandHardDriveDevicePath(const DevicePath& short_path) {
  const auto nodes = short_path.Nodes();
  if (nodes.empty() || !IsHardDrive(nodes.front())) return std::nullopt;
  for (EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    auto path = DevicePath::OfHandle(handle);
    if (!IsPartition(handle) || !path || path->empty()) continue;
    const DeviceNode last = path->Nodes().back();
    if (IsHardDrive(last) && IsSamePartition(last, nodes.front())) {
      return path->Append(short_path.From(nodes.front().bytes.size()));
    }
  }
  return std::nullopt;
}

std::optional<Text> GetDiskSizeText(const DevicePath& path) {
  using enum DeviceNodeKind;
  constexpr DeviceNodeKind kDiskNodes[] = {kAtapi, kUsb, kSata, kNvmeNamespace, kLegacyDrive};
  const bool is_disk = std::ranges::any_of(kDiskNodes, [&path](DeviceNodeKind kind) { return path.Contains(kind); });
  return is_disk ? GetBlockIoSizeText(path) : std::nullopt;
}

ControllerName GetControllerName(EFI_HANDLE controller, EFI_HANDLE child) {
  const uint32_t wanted = child ? EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER : EFI_OPEN_PROTOCOL_BY_DRIVER;
  ControllerName result;
  for (const auto& opener : ListOpeners(controller)) {
    if ((opener.Attributes & wanted) == 0 || (child && opener.ControllerHandle != child)) continue;
    result.has_child = child != nullptr;
    result.name = AskDriver(opener.AgentHandle, controller, child);
    if (result.name) break;
  }
  return result;
}

Text GetDiskModelName(EFI_HANDLE disk) {
  disk = GetWholeDiskHandle(disk);
  ControllerName found = GetControllerName(disk);
  for (const DevicePath& path : AncestorPaths(disk)) {
    if (found.name || found.has_child) break;
    if (const auto parent = LocateDevicePath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path)) {
      found = GetControllerName(parent->handle, disk);
    }
  }
  return WithoutPaddedFields(found.name.value_or(Text()).substr(0, kMaxModelLength));
}

std::optional<Text> GetDiskLocationText(EFI_HANDLE disk) {
  const auto path = DevicePath::OfHandle(disk);
  if (!path) return std::nullopt;
  const auto controller = LocateDevicePath(EFI_PCI_IO_PROTOCOL::kGuid, *path);
  auto* pci = controller ? HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller->handle) : nullptr;
  size_t segment = 0, bus = 0, device = 0, function = 0;
  if (!pci || !pci->GetLocation || EFI_ERROR(pci->GetLocation(pci, &segment, &bus, &device, &function))) {
    return std::nullopt;
  }
  return Format(u"PCI %02x:%02x.%x", bus, device, function);
}

}  // namespace vantrel::boot
