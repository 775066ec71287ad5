#pragma once

#include <optional>
#include <utility>

#include "platform/buffer.h"
#include "platform/text.h"
#include "platform/uefi/file_system.h"

namespace vantrel {

struct FileInfo {
  bool IsDirectory() const { return attributes & EFI_FILE_DIRECTORY; }

  Text name;
  uint64_t size = 0;
  uint64_t attributes = 0;
  EFI_TIME modified{};
};

struct VolumeInfo {
  Text label;
  uint64_t size = 0;
  uint64_t free_space = 0;
  bool read_only = false;
};

// An open file or directory, closed with this object.
class File {
 public:
  // The root directory of a handle with a file system.
  static Result<File> OpenVolume(EFI_HANDLE volume);
  // A path from the root of the volume.
  static Result<File> OpenOnVolume(EFI_HANDLE volume, TextView path, uint64_t mode = EFI_FILE_MODE_READ);

  File(File&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
  File& operator=(File&& other) noexcept {
    std::swap(file_, other.file_);
    return *this;
  }
  ~File();

  // A path from this directory.
  Result<File> Open(TextView path, uint64_t mode = EFI_FILE_MODE_READ, uint64_t attributes = 0) const;
  // An empty file to write, in place of any file of that name.
  Result<File> Create(TextView path) const;

  Result<FileInfo> Info() const;
  Result<VolumeInfo> GetVolumeInfo() const;
  // The next entry of a directory; EFI_NOT_FOUND after the last.
  Result<FileInfo> ReadEntry();

  // Fills the buffer; EFI_END_OF_FILE when the file ends first.
  EFI_STATUS Read(MutableBytes buffer);
  // The whole file, from its start. EFI_OUT_OF_RESOURCES above the limit.
  Result<Buffer> ReadAll(size_t limit = Buffer::kDefaultLimit);
  // EFI_VOLUME_FULL when less was written.
  EFI_STATUS Write(Bytes bytes);
  EFI_STATUS SetPosition(uint64_t position) { return file_->SetPosition(file_, position); }
  // Closing reports nothing, so a writer calls this before it claims success.
  EFI_STATUS Flush() { return file_->Flush(file_); }
  // Needs write mode. The object is of no use afterwards.
  EFI_STATUS Delete();

 private:
  explicit File(EFI_FILE_PROTOCOL* file) : file_(file) {}

  Result<Buffer> ReadRecord(const EFI_GUID* type) const;

  EFI_FILE_PROTOCOL* file_;
};

}  // namespace vantrel
