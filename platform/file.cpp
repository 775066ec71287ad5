#include "platform/file.h"

#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel {
namespace {

constexpr size_t kMaxRecordSize = 64 * kKiB;

// The name that follows the fixed part of a record; a file system may have left out its terminator.
Text NameIn(Bytes tail) {
  Text name(tail.size() / sizeof(char16_t), u'\0');
  CopyBytes(MutableBytesAt(name.data(), name.size() * sizeof(char16_t)), tail);
  name.resize(ViewOf(name.c_str()).size());
  return name;
}

Result<FileInfo> ParseFileInfo(Bytes record) {
  EFI_FILE_INFO info;
  if (CopyBytes(MutableBytesOf(info), record) < sizeof(info)) return EFI_VOLUME_CORRUPTED;
  return FileInfo{NameIn(record.subspan(sizeof(info))), info.FileSize, info.Attribute, info.ModificationTime};
}

}  // namespace

Result<File> File::OpenVolume(EFI_HANDLE volume) {
  auto* file_system = HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(volume);
  if (!file_system) return EFI_UNSUPPORTED;
  EFI_FILE_PROTOCOL* root = nullptr;
  RETURN_IF_ERROR(file_system->OpenVolume(file_system, &root));
  return File(root);
}

Result<File> File::OpenOnVolume(EFI_HANDLE volume, TextView path, uint64_t mode) {
  const auto root = OpenVolume(volume);
  if (!root) return root.status();
  return root->Open(path, mode);
}

File::~File() {
  if (file_) IgnoreStatus(file_->Close(file_), "a file closed on the way out has no one left to tell");
}

Result<File> File::Open(TextView path, uint64_t mode, uint64_t attributes) const {
  EFI_FILE_PROTOCOL* file = nullptr;
  RETURN_IF_ERROR(file_->Open(file_, &file, Text(path).c_str(), mode, attributes));
  return File(file);
}

Result<File> File::Create(TextView path) const {
  constexpr uint64_t kWritable = EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE;
  // Opening does not truncate: the tail of a longer file would stay.
  if (auto old = Open(path, kWritable)) {
    const auto info = old->Info();
    if (!info) return info.status();
    if (info->IsDirectory() || old->Delete() != EFI_SUCCESS) return EFI_ACCESS_DENIED;
  }
  return Open(path, kWritable | EFI_FILE_MODE_CREATE);
}

// An information record of this type, or without a type the next directory entry.
Result<Buffer> File::ReadRecord(const EFI_GUID* type) const {
  size_t size = 0;
  const auto read = [&](void* into) {
    return type ? file_->GetInfo(file_, type, &size, into) : file_->Read(file_, &size, into);
  };
  const EFI_STATUS probe = read(nullptr);
  if (probe != EFI_BUFFER_TOO_SMALL) return EFI_ERROR(probe) ? probe : EFI_NOT_FOUND;
  auto record = Buffer::Allocate(size, kMaxRecordSize);
  if (record) RETURN_IF_ERROR(read(record->data()));
  return record;
}

Result<FileInfo> File::Info() const {
  const auto record = ReadRecord(&EFI_FILE_INFO::kGuid);
  if (!record) return record.status();
  return ParseFileInfo(*record);
}

Result<VolumeInfo> File::GetVolumeInfo() const {
  const auto record = ReadRecord(&EFI_FILE_SYSTEM_INFO::kGuid);
  if (!record) return record.status();
  EFI_FILE_SYSTEM_INFO info;
  if (CopyBytes(MutableBytesOf(info), *record) < sizeof(info)) return EFI_VOLUME_CORRUPTED;
  return VolumeInfo{NameIn(record->bytes().subspan(sizeof(info))), info.VolumeSize, info.FreeSpace, info.ReadOnly};
}

Result<FileInfo> File::ReadEntry() {
  const auto record = ReadRecord(nullptr);
  if (!record) return record.status();
  return ParseFileInfo(*record);
}

EFI_STATUS File::Read(MutableBytes buffer) {
  while (!buffer.empty()) {
    size_t size = buffer.size();
    RETURN_IF_ERROR(file_->Read(file_, &size, buffer.data()));
    if (size == 0) return EFI_END_OF_FILE;
    if (size > buffer.size()) return EFI_DEVICE_ERROR;
    buffer = buffer.subspan(size);
  }
  return EFI_SUCCESS;
}

Result<Buffer> File::ReadAll(size_t limit) {
  const auto info = Info();
  if (!info) return info.status();
  if (info->IsDirectory()) return EFI_UNSUPPORTED;
  auto content = Buffer::Allocate(info->size, limit);
  if (!content) return content;
  RETURN_IF_ERROR(SetPosition(0));
  RETURN_IF_ERROR(Read(*content));
  return content;
}

EFI_STATUS File::Write(Bytes bytes) {
  size_t size = bytes.size();
  RETURN_IF_ERROR(file_->Write(file_, &size, bytes.data()));
  return size == bytes.size() ? EFI_SUCCESS : EFI_VOLUME_FULL;
}

EFI_STATUS File::Delete() {
  EFI_FILE_PROTOCOL* file = std::exchange(file_, nullptr);
  return file->Delete(file);
}

}  // namespace vantrel
