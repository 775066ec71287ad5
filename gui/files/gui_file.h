#pragma once

#include <optional>
#include <string_view>

#include "platform/file.h"

namespace vantrel::gui {

inline constexpr std::string_view kBuiltInFontName = "DroidSans.ttf";

// A font or a picture that is named by a path: a file built into the driver, or one on a volume.
class CGuiFile {
 public:
  enum class Origin { kStart, kCurrent, kEnd };

  // A built-in name, matched exactly, or "file://" and a path. The path is tried on the driver's own volume, then as
  // "fsN:\name", then on the other volumes.
  static Result<CGuiFile> Open(std::string_view path, uint64_t mode = EFI_FILE_MODE_READ);

  uint32_t Size() const { return size_; }
  // The bytes of a built-in file, in place; none for a file on a volume.
  Bytes BuiltInBytes() const { return built_in_; }

  // All or nothing: returns the buffer's size, or 0 with the position as it was.
  size_t Read(MutableBytes buffer);
  EFI_STATUS Seek(uint64_t offset, Origin origin);

 private:
  CGuiFile() = default;

  static Result<CGuiFile> SearchVolumes(std::string_view path, uint64_t mode);
  static Result<CGuiFile> OpenVolumeFile(EFI_HANDLE volume, std::string_view name, uint64_t mode);

  Bytes built_in_;
  std::optional<File> file_;
  uint32_t size_ = 0;
  uint32_t position_ = 0;
};

}  // namespace vantrel::gui
