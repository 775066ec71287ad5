#include "boot/names/legacy_names.h"

#include "boot/names/disks.h"
#include "boot/options/boot_option.h"
#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/block_io.h"
#include "resources/string_ids.h"

namespace vantrel::boot {
namespace {

using namespace strings;
using engine::HiiStrings;

constexpr size_t kMaxLength = LegacyDevice::kMaxNameLength;

// A field of a node, by its offset after the header; 0 when the node is too short.
template <typename T>
T Field(const DeviceNode& node, size_t offset) {
  return ByteReader(node.data(), offset).Read<T>();
}

// The table's first entry is the floppy drive; two for each IDE channel follow.
bool IsSataDrive(const BbsInfo& bbs, uint16_t index) {
  constexpr size_t kSataCapabilitiesWord = 76;
  constexpr uint16_t kSataSpeeds = 0x0006;
  const size_t drive = index - size_t{1};
  if (index == 0 || drive / 2 >= bbs.channels.size()) return false;
  const uint16_t capabilities = bbs.channels[drive / 2].IdentifyDrive[drive % 2][kSataCapabilitiesWord];
  return capabilities != 0xFFFF && (capabilities & kSataSpeeds) != 0;
}

std::optional<Text> NameAtaDrive(HiiStrings& hii, const DeviceNode& node, bool is_sata) {
  constexpr EFI_STRING_ID kPlaces[] = {kDevicePrimaryMaster, kDevicePrimarySlave, kDeviceSecondaryMaster,
                                       kDeviceSecondarySlave};
  const size_t place = 2 * size_t{Field<uint8_t>(node, 0)} + Field<uint8_t>(node, 1);
  if (is_sata) return Format(hii.OwnString(kDeviceSata), place);
  return place < std::size(kPlaces) ? std::optional(hii.OwnString(kPlaces[place])) : std::nullopt;
}

EFI_STRING_ID UsbClassString(uint8_t device_class) {
  constexpr uint8_t kPhysical = 5;
  constexpr uint8_t kMassStorage = 8;
  if (device_class == kPhysical) return kDeviceUsbPhysical;
  return device_class == kMassStorage ? kDeviceUsbStorage : kDeviceUsbClass;
}

std::string MacAddressText(const DeviceNode& node) {
  constexpr size_t kEthernetAddressSize = 6;
  std::string text;
  for (const uint8_t byte : ByteReader(node.data()).Take(kEthernetAddressSize)) {
    text += FormatAscii(text.empty() ? "%02X" : "-%02X", byte);
  }
  return text;
}

std::optional<Text> NameNode(HiiStrings& hii, const DeviceNode& node, bool is_sata) {
  const auto text = [&hii](EFI_STRING_ID id, const auto&... values) { return Format(hii.OwnString(id), values...); };
  using enum DeviceNodeKind;
  switch (node.kind) {
    case kAtapi: return NameAtaDrive(hii, node, is_sata);
    case kScsi: return text(kDeviceScsi, Field<uint16_t>(node, 0), Field<uint16_t>(node, 2));
    case kFibreChannel: return text(kDeviceFibreChannel, Field<uint64_t>(node, 4), Field<uint64_t>(node, 12));
    case kFireWire: return text(kDeviceFireWire);
    case kUsb: return text(kDeviceUsbPort, Field<uint8_t>(node, 0));
    case kI2o: return text(kDeviceI2o, Field<uint32_t>(node, 0));
    case kInfiniBand: return text(kDeviceInfiniBand, Field<uint64_t>(node, 36));
    case kMessagingVendor: return text(kDeviceVendor);
    case kMacAddress: return text(kDeviceMac, MacAddressText(node));
    case kIpv4: return text(kDeviceIpv4, Field<uint16_t>(node, 8));
    case kIpv6: return text(kDeviceIpv6, Field<uint16_t>(node, 32));
    case kUart: return text(kDeviceUart, Field<uint64_t>(node, 4));
    case kUsbClass: return text(UsbClassString(Field<uint8_t>(node, 4)), Field<uint8_t>(node, 4));
    case kLogicalUnit: return text(kDeviceLogicalUnit, Field<uint8_t>(node, 0));
    case kSata: return text(kDeviceUsbSata, Field<uint16_t>(node, 0));
    case kIscsi: return text(kDeviceIscsi, Field<uint64_t>(node, 4));
    default: return std::nullopt;
  }
}

EFI_STRING_ID TypeString(BbsDeviceType type) {
  switch (type) {
    case BbsDeviceType::kFloppy: return kDeviceFloppy;
    case BbsDeviceType::kHardDisk: return kDeviceHardDisk;
    case BbsDeviceType::kCdRom: return kDeviceCdRom;
    case BbsDeviceType::kUsb: return kDeviceUsb;
    case BbsDeviceType::kNetwork: return kDeviceNetwork;
    case BbsDeviceType::kBev: return kDeviceBev;
    case BbsDeviceType::kPcmcia: break;  // It has no name of its own.
  }
  return kDeviceUnknown;
}

std::optional<Text> ReadDescription(const BBS_TABLE& device) {
  constexpr uint64_t kParagraph = 16;
  const uint64_t address = device.DescStringSegment * kParagraph + device.DescStringOffset;
  if (address == 0) return std::nullopt;
  Text text;
  while (text.size() < kMaxLength) {
    const auto character = hardware::ReadMemory<uint8_t>(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

// A drive behind an option ROM has no handle of its own. The platform gives it block I/O with a node that names it.
DevicePath FindLegacyDrive(const BBS_TABLE& device) {
  for (EFI_HANDLE handle : LocateHandles(EFI_BLOCK_IO_PROTOCOL::kGuid)) {
    DevicePath path = DevicePath::OfHandle(handle).value_or({});
    const auto node = path.Find(DeviceNodeKind::kLegacyDrive);
    if (!node) continue;
    ByteReader in(node->data());
    const bool same_place = in.U8() == device.Bus && in.U8() == device.Device && in.U8() == device.Function;
    if (same_place && in.U64() == device.AssignedDriveNumber && in.Ok()) return path;
  }
  return {};
}

}  // namespace

std::optional<Text> GetLegacyDeviceName(HiiStrings& hii, const DevicePath& path, const BbsInfo& bbs, uint16_t index) {
  std::optional<Text> name;
  for (const DeviceNode& node : path.Nodes()) {
    if (const auto text = NameNode(hii, node, IsSataDrive(bbs, index))) name = text->substr(0, kMaxLength);
  }
  return name;
}

Text NameBbsDevice(HiiStrings& hii, const BbsInfo& bbs, uint16_t index) {
  const BBS_TABLE& device = bbs.devices[index];
  EFI_HANDLE handle = device.Handle;
  DevicePath path = handle ? DevicePath::OfHandle(handle).value_or({}) : DevicePath();

  auto name = ReadDescription(device);
  if (!name) {
    const Text place = GetLegacyDeviceName(hii, path, bbs, index).value_or(hii.OwnString(kDeviceUnknown));
    name = Format(u"%s %s", place, hii.OwnString(TypeString(device.DeviceType))).substr(0, kMaxLength);
  }
  if (path.empty() && device.DeviceType != BbsDeviceType::kCdRom) path = FindLegacyDrive(device);
  const auto size = GetDiskSizeText(path);
  return size ? Format(u"%s %s ", WithoutTrailingBlanks(*name), *size).substr(0, kMaxLength - 1) : *name;
}

}  // namespace vantrel::boot
