#include "platform/device_path.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/protocol.h"

namespace vantrel {
namespace {

constexpr size_t kHeaderSize = sizeof(EFI_DEVICE_PATH_PROTOCOL);
constexpr size_t kLargestPath = 64 * kKiB;
// Early firmware marked unpacked nodes with the type's top bit; it means nothing now.
constexpr uint16_t kKindMask = 0x7FFF;

ByteVector MakeNode(DeviceNodeKind kind, Bytes data) {
  return ByteWriter().BigU16(static_cast<uint16_t>(kind)).U16(kHeaderSize + data.size()).Append(data).Take();
}

DeviceNode ReadNode(ByteReader& in) {
  const size_t offset = in.Position();
  const auto kind = static_cast<DeviceNodeKind>(in.BigU16() & kKindMask);
  const size_t length = in.U16();
  if (length < kHeaderSize) in.Fail();
  in.Seek(offset);
  return {kind, in.Take(length), offset};
}

}  // namespace

DevicePath::DevicePath() : bytes_(MakeNode(DeviceNodeKind::kEnd, {})) {}

Result<DevicePath> DevicePath::Parse(Bytes bytes) {
  ByteReader in(bytes);
  for (DeviceNode node = ReadNode(in); in.Ok() && node.offset < kLargestPath; node = ReadNode(in)) {
    if (node.kind == DeviceNodeKind::kEnd) return DevicePath().AppendNodes(bytes.first(node.offset));
  }
  return EFI_VOLUME_CORRUPTED;
}

Result<DevicePath> DevicePath::FromFirmware(const EFI_DEVICE_PATH_PROTOCOL* path) {
  if (!path) return EFI_NOT_FOUND;
  // The reader touches only the headers of the nodes that it reaches.
  return Parse(BytesAt(path, kLargestPath));
}

Result<DevicePath> DevicePath::OfHandle(EFI_HANDLE handle) {
  return FromFirmware(HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle));
}

DevicePath& DevicePath::AppendNodes(Bytes nodes) {
  bytes_ = ByteWriter().Append(NodeBytes()).Append(nodes).Append(bytes().last(kHeaderSize)).Take();
  return *this;
}

DevicePath& DevicePath::Append(DeviceNodeKind kind, Bytes data) { return AppendNodes(MakeNode(kind, data)); }
DevicePath& DevicePath::Append(const DevicePath& tail) { return AppendNodes(tail.NodeBytes()); }

DevicePath& DevicePath::AppendFile(TextView name) {
  return Append(DeviceNodeKind::kFilePath, ByteWriter().TerminatedText(name).bytes());
}

std::vector<DeviceNode> DevicePath::Nodes() const {
  std::vector<DeviceNode> nodes;
  for (ByteReader in(NodeBytes()); !in.AtEnd();) nodes.push_back(ReadNode(in));
  return nodes;
}

std::optional<DeviceNode> DevicePath::Find(DeviceNodeKind kind) const {
  for (const DeviceNode& node : Nodes()) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& head) const {
  return SameBytes(ByteReader(NodeBytes()).Take(head.NodeBytes().size()), head.NodeBytes());
}

DevicePath DevicePath::Before(size_t offset) const { return DevicePath().AppendNodes(NodeBytes().first(offset)); }
DevicePath DevicePath::From(size_t offset) const { return DevicePath().AppendNodes(NodeBytes().subspan(offset)); }

Result<LocatedDevice> LocateDevicePath(const EFI_GUID& protocol, const DevicePath& path) {
  const EFI_DEVICE_PATH_PROTOCOL* remaining = path.get();
  EFI_HANDLE handle = nullptr;
  RETURN_IF_ERROR(BootServices().LocateDevicePath(&protocol, &remaining, &handle));
  return LocatedDevice{handle, path.From(reinterpret_cast<const uint8_t*>(remaining) - path.bytes().data())};
}

}  // namespace vantrel
