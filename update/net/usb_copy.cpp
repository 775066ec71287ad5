#include "update/net/usb_copy.h"

#include <algorithm>

#include "platform/debug.h"
#include "platform/device_path.h"
#include "platform/file.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "update/net/scan.h"

namespace vantrel::update {
namespace {

bool IsUsbVolume(EFI_HANDLE volume) {
  constexpr DeviceNodeKind kStart[] = {DeviceNodeKind::kAcpi, DeviceNodeKind::kPci, DeviceNodeKind::kUsb};
  const auto path = DevicePath::OfHandle(volume);
  if (!path) return false;
  const auto nodes = path->Nodes();
  return std::ranges::mismatch(kStart, nodes, {}, {}, &DeviceNode::kind).in1 == std::end(kStart);
}

EFI_STATUS WriteCopy(EFI_HANDLE volume, TextView name, Bytes content, const ReplaceQuestion& replace) {
  const auto root = File::OpenVolume(volume);
  if (!root) return root.status();
  if (auto old = root->Open(name)) {
    const auto held = old->ReadAll(content.size() + 1);
    if (held && SameBytes(*held, content)) return EFI_SUCCESS;
    if (!replace || !replace(name)) return EFI_ACCESS_DENIED;
  }
  auto file = root->Create(name);
  if (!file) return file.status();
  EFI_STATUS status = file->Write(content);
  if (!EFI_ERROR(status)) status = file->Flush();
  // Half an image must not wait there to be flashed.
  if (EFI_ERROR(status))
    IgnoreStatus(file->Delete(),
                 "the failed copy is the one reported, whether or not the partial file could be deleted");
  return status;
}

}  // namespace

// The name is opened on the user's drives, so it must not lead anywhere but into their root.
std::optional<Text> PlainFileName(std::string_view path) {
  constexpr size_t kMaxName = 127;
  const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
  // FAT ignores dots and spaces at the end, which also rules out "." and "..".
  if (name.empty() || name.size() > kMaxName || name.back() == '.' || name.back() == ' ') return std::nullopt;
  Text plain;
  for (const char c : name) {
    const bool allowed = IsPrintable(c) && std::string_view("\"*:<>?|").find(c) == std::string_view::npos;
    plain += allowed ? static_cast<char16_t>(c) : u'_';
  }
  return plain;
}

Text ImageFileName(std::string_view model, std::string_view version) {
  std::string name = std::string(model) + "-Vantrel-" + std::string(version) + ".CAP";
  std::ranges::replace(name, '/', '_');
  std::ranges::replace(name, '\\', '_');
  return PlainFileName(name).value_or(u"Vantrel.CAP");
}

void CopyFileToUsb(TextView name, Bytes content, const ReplaceQuestion& replace) {
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    if (IsUsbVolume(volume)) Debug("net: copy %s to a USB drive: %r", name, WriteCopy(volume, name, content, replace));
  }
}

}  // namespace vantrel::update
