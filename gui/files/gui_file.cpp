#include "gui/files/gui_file.h"

#include <algorithm>

#include "embedded/regular_font_file.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/loaded_image.h"

namespace vantrel::gui {
namespace {

constexpr std::string_view kScheme = "file://";
constexpr size_t kMaxPathLength = 506;

struct VolumePath {
  uint64_t volume;
  std::string_view name;
};

// "fs1:\name".
std::optional<VolumePath> ParseVolumePath(std::string_view path) {
  constexpr std::string_view kPrefix = "fs";
  constexpr std::string_view kSeparator = ":\\";
  if (!EqualsIgnoringCase(path.substr(0, kPrefix.size()), kPrefix)) return std::nullopt;
  path.remove_prefix(kPrefix.size());
  const size_t separator = path.find(kSeparator);
  if (separator == std::string_view::npos || path.size() == separator + kSeparator.size()) return std::nullopt;
  const auto volume = ParseUnsigned(Widen(path.substr(0, separator)));
  if (!volume) return std::nullopt;
  return VolumePath{*volume, path.substr(separator + kSeparator.size())};
}

}  // namespace

Result<CGuiFile> CGuiFile::Open(std::string_view path, uint64_t mode) {
  if (EqualsIgnoringCase(path.substr(0, kScheme.size()), kScheme)) {
    return SearchVolumes(path.substr(kScheme.size()), mode & (EFI_FILE_MODE_READ | EFI_FILE_MODE_WRITE));
  }
  if (path != kBuiltInFontName) return EFI_NOT_FOUND;
  CGuiFile file;
  file.built_in_ = RegularFontFile();
  file.size_ = file.built_in_.size();
  return file;
}

Result<CGuiFile> CGuiFile::SearchVolumes(std::string_view path, uint64_t mode) {
  if (path.size() > kMaxPathLength) return EFI_INVALID_PARAMETER;
  // Listed anew each time, because drives come and go.
  const auto volumes = LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
  const auto* image = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle());
  EFI_HANDLE own = image ? image->DeviceHandle : nullptr;

  if (std::ranges::count(volumes, own) != 0) {
    if (auto file = OpenVolumeFile(own, path, mode)) return file;
  }
  if (const auto named = ParseVolumePath(path); named && named->volume < volumes.size()) {
    if (auto file = OpenVolumeFile(volumes[named->volume], named->name, mode)) return file;
  }
  for (EFI_HANDLE volume : volumes) {
    if (volume == own) continue;
    if (auto file = OpenVolumeFile(volume, path, mode)) return file;
  }
  return EFI_NOT_FOUND;
}

Result<CGuiFile> CGuiFile::OpenVolumeFile(EFI_HANDLE volume, std::string_view name, uint64_t mode) {
  auto opened = File::OpenOnVolume(volume, u"\\" + Widen(name), mode);
  if (!opened) return opened.status();
  const auto info = opened->Info();
  if (!info) return info.status();
  if (info->size > UINT32_MAX) return EFI_UNSUPPORTED;
  CGuiFile file;
  file.file_ = std::move(*opened);
  file.size_ = info->size;
  return file;
}

size_t CGuiFile::Read(MutableBytes buffer) {
  if (!Fits(position_, buffer.size(), size_)) return 0;
  if (!file_) {
    CopyBytes(buffer, built_in_.subspan(position_));
  } else if (EFI_ERROR(file_->Read(buffer))) {
    IgnoreStatus(file_->SetPosition(position_),
                 "the failed read is the one reported, and the next read starts from the position kept here");
    return 0;
  }
  position_ += buffer.size();
  return buffer.size();
}

EFI_STATUS CGuiFile::Seek(uint64_t offset, Origin origin) {
  const bool to_end = origin == Origin::kEnd;
  if (file_ && to_end && offset != 0) return EFI_UNSUPPORTED;
  const uint32_t base = origin == Origin::kCurrent ? position_ : 0;
  if (!Fits(base, offset, size_)) return file_ ? EFI_NOT_FOUND : EFI_INVALID_PARAMETER;
  const uint32_t position = to_end ? size_ : base + offset;
  if (file_) RETURN_IF_ERROR(file_->SetPosition(position));
  position_ = position;
  return EFI_SUCCESS;
}

}  // namespace vantrel::gui
