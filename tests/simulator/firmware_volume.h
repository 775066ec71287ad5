#pragma once

#include <vector>

#include "platform/device_path.h"
#include "platform/uefi/firmware_volume.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

// The files of a firmware volume, as plain data that a test can build or alter.
struct VolumeContents {
  struct Section {
    EFI_SECTION_TYPE type;
    ByteVector data;
  };
  struct File {
    EFI_GUID name;
    EFI_FV_FILETYPE type;
    std::vector<Section> sections;  // A raw file has one, whose data is the file's.
  };

  // Encapsulating sections stay closed. EFI_VOLUME_CORRUPTED when a size or the header's checksum is wrong.
  static Result<VolumeContents> Parse(Bytes volume);
  ByteVector Serialize() const;

  File* Find(const EFI_GUID& name);

  std::vector<File> files;
};

// A volume that is published through the firmware volume protocol.
class FirmwareVolume {
 public:
  explicit FirmwareVolume(VolumeContents contents);
  FirmwareVolume(const FirmwareVolume&) = delete;
  FirmwareVolume& operator=(const FirmwareVolume&) = delete;

  // Firmware code sees changes at once.
  VolumeContents& contents() { return contents_; }
  const EFI_FIRMWARE_VOLUME2_PROTOCOL* protocol() const { return &protocol_; }
  const DevicePath& path() const { return path_; }
  DevicePath PathOf(const EFI_GUID& file) const;

 private:
  EFI_STATUS ReadFile(const EFI_GUID* name, void** buffer, size_t* size, EFI_FV_FILETYPE* type, uint32_t* attributes,
                      uint32_t* authentication);
  EFI_STATUS ReadSection(const EFI_GUID* name, EFI_SECTION_TYPE type, size_t instance, void** buffer, size_t* size,
                         uint32_t* authentication);
  EFI_STATUS GetNextFile(void* key, EFI_FV_FILETYPE* type, EFI_GUID* name, uint32_t* attributes, size_t* size);

  VolumeContents contents_;
  Interface<EFI_FIRMWARE_VOLUME2_PROTOCOL, FirmwareVolume> protocol_{this};
  DevicePath path_;
};

}  // namespace vantrel::sim
