#pragma once

#include <vector>

#include "platform/buffer.h"
#include "platform/device_path.h"

namespace vantrel::board {

// The board's firmware volume. volume.manifest lists its files, and "board/volume_files.h" names them.
class FirmwareVolume {
 public:
  FirmwareVolume(EFI_HANDLE board_image, Bytes contents) : board_image_(board_image), contents_(contents) {}

  // Makes the volume known to the platform, at the first call. The other functions work only after it.
  EFI_STATUS Publish();

  // The raw section of a data file.
  Result<Buffer> Read(const EFI_GUID& file) const;
  Result<DevicePath> PathOf(const EFI_GUID& file) const;

  // Loads and starts a driver. `strings`, unless null, is the data file with the package list that the driver finds on
  // its image handle. `*image` is set before the driver runs, and null after a failure.
  EFI_STATUS StartDriver(const EFI_GUID& file, const EFI_GUID* strings, EFI_HANDLE* image);

 private:
  EFI_STATUS AttachStrings(EFI_HANDLE image, const EFI_GUID& strings);

  EFI_HANDLE board_image_;
  Bytes contents_;
  EFI_HANDLE handle_ = nullptr;
  std::vector<Buffer> package_lists_;
};

}  // namespace vantrel::board
