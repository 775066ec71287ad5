#include "boot/names/device_path_text.h"

#include "boot/names/disks.h"
#include "platform/byte_reader.h"
#include "platform/format.h"

namespace vantrel::boot {
namespace {

constexpr size_t kMaxLength = 511;
// An end node with the top bit of its type set, as early firmware wrote it.
constexpr auto kOldEndType = static_cast<DeviceNodeType>(0xFF);
constexpr auto kOldEnd = static_cast<DeviceNodeKind>(0xFFFF);

Text PartitionText(const HARD_DRIVE_NODE& node) {
  const uint32_t number = node.PartitionNumber;
  ByteReader signature(node.Signature);
  switch (node.SignatureType) {
    case HARD_DRIVE_NODE::kMbrSignature: return Format(u"HD(Part%d,Sig%08X)", number, signature.U32());
    case HARD_DRIVE_NODE::kGuidSignature: return Format(u"HD(Part%d,Sig%g)", number, signature.Guid());
    default: return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, node.MbrType, node.SignatureType);
  }
}

Text NodeText(const DeviceNode& node) {
  if (node.type() == DeviceNodeType::kAcpi) return {};
  if (node.type() == kOldEndType) return u"|";

  ByteReader in(node.data());
  const auto byte = [&node](size_t offset) { return ByteReader(node.data(), offset).U8(); };
  using enum DeviceNodeKind;
  switch (node.kind) {
    case kPci: return Format(u"PCI(%X|%X)\\", byte(1), byte(0));
    case kPcCard: return Format(u"Pccard(Socket %x)\\", byte(0));
    case kHardwareVendor: return Format(u"VenHw(%g)\\", in.Guid());
    case kAtapi: return Format(u"ATA(%s,%s)\\", byte(0) == 0 ? u"Pri" : u"Sec", byte(1) == 0 ? u"Ma" : u"Sl");
    case kScsi: return Format(u"SCSI(%x,%x)\\", in.U16(), ByteReader(node.data(), sizeof(uint16_t)).U16());
    case kUsb: return Format(u"USB(%x,%x)\\", byte(0), byte(1));
    case kMessagingVendor: return Format(u"VenMsg(%g)\\", in.Guid());
    case kHardDrive: return PartitionText(in.Read<HARD_DRIVE_NODE>());
    case kCdRom: return Format(u"CDROM(Entry%x)\\", in.U32());
    case kMediaVendor: return Format(u"VenMedia(%g)\\", in.Guid());
    case kFilePath: return in.FixedText(in.Remaining() / sizeof(char16_t)) + u'\\';
    default: return Format(u"DevicePath(Type %x, SubType %x)", node.bytes[0], node.bytes[1]);
  }
}

}  // namespace

Text DevicePathToDisplayText(const DevicePath& path) {
  Text text;
  for (const DeviceNode& node : path.Nodes()) {
    text += NodeText(node);
    if (node.kind == kOldEnd || text.size() >= kMaxLength) break;
  }
  return text.substr(0, kMaxLength);
}

}  // namespace vantrel::boot
