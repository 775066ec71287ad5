#include "update/net/usb_copy.h"

#include <algorithm>

#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/file.h"
#include "platform/protocol.h"

namespace vantrel::update {
namespace {

bool IsUsbVolume(EFI_HANDLE volume) {
  constexpr DeviceNodeKind kStart[] = {DeviceNodeKind::kAcpi, DeviceNodeKind::kPci, DeviceNodeKind::kUsb};
  const auto path = DevicePath::OfHandle(volume);
  if (!path) return false;
  const auto nodes = path->Nodes();
  return std::ranges::mismatch(kStart, nodes, {}, {}, &DeviceNode::kind).in1 == std::end(kStart);
}

EFI_STATUS WriteCopy(EFI_HANDLE volume, TextView name, Bytes content) {
  const auto root = File::OpenVolume(volume);
  if (!root) return root.status();
  auto file = root->Create(name);
  if (!file) return file.status();
  EFI_STATUS status = file->Write(content);
  if (!EFI_ERROR(status)) status = file->Flush();
  // Half an image must not wait there to be flashed.
  if (EFI_ERROR(status)) file->Delete();
  return status;
}

}  // namespace

void CopyFileToUsb(TextView name, Bytes content) {
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    if (IsUsbVolume(volume)) Debug("net: copy %s to a USB drive: %r", name, WriteCopy(volume, name, content));
  }
}

}  // namespace vantrel::update
