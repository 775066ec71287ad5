/*
 * Turns device paths into text in pool memory, node by node, and offers this as the two functions
 * of a protocol.
 */
#include "tests/simulator/hii/device_path_text.h"

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "tests/simulator/heap.h"

namespace vantrel::sim {
namespace {

// The first two bytes are the type and subtype; the data after the four-byte node header follows
// as hex. The bytes 01 02 05 00 FF give "Path(1,2,FF)".
Text NodeText(Bytes node) {
  Text text = Format(u"Path(%d,%d,", node[0], node[1]);
  for (const uint8_t byte : node.subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL))) text += Format(u"%02X", byte);
  return text + u')';
}

char16_t* EFIAPI NodeToText(const EFI_DEVICE_PATH_PROTOCOL* node, bool display_only, bool allow_shortcuts) {
  const HostScope host;
  return node != nullptr ? CopyTextToPool(NodeText(BytesAt(node, LoadLittleEndian(node->Length)))) : nullptr;
}

// A path that does not parse gives null. The slash goes before a node once there is text, so none
// leads or trails.
char16_t* EFIAPI PathToText(const EFI_DEVICE_PATH_PROTOCOL* first, bool display_only, bool allow_shortcuts) {
  const HostScope host;
  const auto path = DevicePath::FromFirmware(first);
  if (!path) return nullptr;
  Text text;
  for (const DeviceNode& node : path->Nodes()) text += (text.empty() ? u"" : u"/") + NodeText(node.bytes);
  return CopyTextToPool(text);
}

}  // namespace

EFI_DEVICE_PATH_TO_TEXT_PROTOCOL MakeDevicePathToText() { return {NodeToText, PathToText}; }

}  // namespace vantrel::sim
