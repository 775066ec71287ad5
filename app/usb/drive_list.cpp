#include "app/usb/drive_list.h"

#include <algorithm>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

// Each entry becomes a row on the screen, and a damaged directory may have no end.
constexpr size_t kMostListedEntries = 1024;
constexpr size_t kMostReadEntries = 65536;
constexpr size_t kLargestKeptFile = 16 * kMiB;

bool IsUsbDrive(EFI_HANDLE handle) {
  const auto path = DevicePath::OfHandle(handle);
  if (!path) return false;
  bool is_usb = false;
  for (const DeviceNode& node : path->Nodes()) {
    if (node.kind == DeviceNodeKind::kCdRom) return false;
    if (node.kind == DeviceNodeKind::kUsb) {
      is_usb = true;
    } else if (node.type() == DeviceNodeType::kMessaging) {
      break;
    }
  }
  return is_usb;
}

std::optional<uint64_t> MegabytesOf(EFI_HANDLE handle) {
  const auto root = File::OpenVolume(handle);
  if (!root) return std::nullopt;
  const auto info = root->GetVolumeInfo();
  return info ? std::optional(info->size / kMiB) : std::nullopt;
}

bool IsListed(const FileInfo& entry, std::span<const TextView> patterns) {
  if (entry.IsDirectory()) return entry.name != u".";
  return std::ranges::any_of(patterns, [&](TextView pattern) { return entry.name.find(pattern) != Text::npos; });
}

WriteOutcome Replace(const File& root, TextView path, Bytes content) {
  auto file = root.Create(path);
  if (!file) {
    if (file.status() == EFI_WRITE_PROTECTED) return WriteOutcome::kWriteProtected;
    return file.status() == EFI_VOLUME_FULL ? WriteOutcome::kNotWritten : WriteOutcome::kNotCreated;
  }
  if (!EFI_ERROR(file->Write(content)) && !EFI_ERROR(file->Flush())) return WriteOutcome::kWritten;
  IgnoreStatus(file->Delete(), "the failed write is the outcome, whether or not the partial file could be deleted");
  return WriteOutcome::kNotWritten;
}

}  // namespace

Text Drive::Label() const { return Format(u"fs%d:\\", number); }

Text Drive::SizeLabel() const { return megabytes ? Format(u"%s [%d MB]", Label(), *megabytes) : Label(); }

Text Drive::UsbSizeLabel() const { return megabytes ? Format(u"%s [USB %d MB]", Label(), *megabytes) : Label(); }

std::vector<Drive> ListDrives() {
  std::vector<Drive> drives;
  for (EFI_HANDLE handle : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    drives.push_back({handle, drives.size(), IsUsbDrive(handle), MegabytesOf(handle)});
  }
  return drives;
}

std::vector<Drive> ListUsbDrives() {
  std::vector<Drive> drives = ListDrives();
  std::erase_if(drives, [](const Drive& drive) { return !drive.is_usb; });
  return drives;
}

Result<std::vector<FileInfo>> ListDirectory(const DrivePath& directory, std::span<const TextView> patterns) {
  auto opened = File::OpenOnVolume(directory.drive.handle, directory.path);
  if (!opened) return opened.status();
  std::vector<FileInfo> entries;
  for (size_t count = 0; count < kMostReadEntries && entries.size() < kMostListedEntries; ++count) {
    auto entry = opened->ReadEntry();
    if (!entry) break;
    if (IsListed(*entry, patterns)) entries.push_back(std::move(*entry));
  }
  return entries;
}

Result<Buffer> ReadWholeFile(const DrivePath& file, size_t limit) {
  auto opened = File::OpenOnVolume(file.drive.handle, file.path);
  if (!opened) return opened.status();
  return opened->ReadAll(limit);
}

WriteOutcome WriteWholeFile(const DrivePath& file, Bytes content) {
  const auto root = File::OpenVolume(file.drive.handle);
  if (!root) return WriteOutcome::kNotCreated;
  const auto old_content = ReadWholeFile(file, kLargestKeptFile);
  const WriteOutcome outcome = Replace(*root, file.path, content);
  if (outcome != WriteOutcome::kWritten && old_content && !root->Open(file.path)) {
    Replace(*root, file.path, *old_content);
  }
  return outcome;
}

bool IsPlainFileName(TextView name) {
  return !name.empty() && name.find_first_of(u"\\/:*?\"<>|") == TextView::npos &&
         std::ranges::none_of(name, [](char16_t character) { return character < u' '; });
}

}  // namespace vantrel::app
