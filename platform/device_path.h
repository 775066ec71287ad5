#pragma once

#include <optional>
#include <vector>

#include "platform/bytes.h"
#include "platform/result.h"
#include "platform/text.h"
#include "platform/uefi/device_path.h"

namespace vantrel {

// One node of a DevicePath; it points into the path.
struct DeviceNode {
  DeviceNodeType type() const { return static_cast<DeviceNodeType>(static_cast<uint16_t>(kind) >> 8); }
  Bytes data() const { return bytes.subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL)); }

  DeviceNodeKind kind;
  Bytes bytes;    // with the header
  size_t offset;  // within the path
};

// A well-formed device path: every node lies within it, and an end node closes it. Nodes may still be shorter than
// their kind demands, so their data is read through a ByteReader.
class DevicePath {
 public:
  // Takes the bytes up to the first end node; size() tells how many those were.
  static Result<DevicePath> Parse(Bytes bytes);
  // A path in firmware's memory, which comes without a size.
  static Result<DevicePath> FromFirmware(const EFI_DEVICE_PATH_PROTOCOL* path);
  static Result<DevicePath> OfHandle(EFI_HANDLE handle);

  // Nothing but the end node.
  DevicePath();

  DevicePath& Append(DeviceNodeKind kind, Bytes data);
  DevicePath& Append(const DevicePath& tail);
  DevicePath& AppendFile(TextView name);

  // Without the end node.
  std::vector<DeviceNode> Nodes() const;
  std::optional<DeviceNode> Find(DeviceNodeKind kind) const;
  bool Contains(DeviceNodeKind kind) const { return Find(kind).has_value(); }
  bool StartsWith(const DevicePath& head) const;

  // The nodes before, or from, the one at this offset.
  DevicePath Before(size_t offset) const;
  DevicePath From(size_t offset) const;

  bool empty() const { return NodeBytes().empty(); }
  size_t size() const { return bytes_.size(); }
  Bytes bytes() const { return bytes_; }
  const EFI_DEVICE_PATH_PROTOCOL* get() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(bytes_.data());
  }
  EFI_DEVICE_PATH_PROTOCOL* get() { return reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL*>(bytes_.data()); }

  bool operator==(const DevicePath&) const = default;

 private:
  Bytes NodeBytes() const { return bytes().first(size() - sizeof(EFI_DEVICE_PATH_PROTOCOL)); }
  DevicePath& AppendNodes(Bytes nodes);

  ByteVector bytes_;
};

struct LocatedDevice {
  EFI_HANDLE handle;
  DevicePath remaining;
};

// The handle with this protocol that lies furthest along the path.
Result<LocatedDevice> LocateDevicePath(const EFI_GUID& protocol, const DevicePath& path);

}  // namespace vantrel
