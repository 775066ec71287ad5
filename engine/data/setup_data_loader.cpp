#include "engine/data/setup_data.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/uefi/loaded_image.h"

namespace vantrel::engine {
namespace {

Result<EFI_GUID> FirmwareFileName(const EFI_LOADED_IMAGE_PROTOCOL& image) {
  const auto path = DevicePath::FromFirmware(image.FilePath);
  if (!path) return path.status();
  const auto node = path->Find(DeviceNodeKind::kFirmwareFile);
  if (!node) return EFI_NOT_FOUND;
  return ByteReader(node->data()).Guid();
}

}  // namespace

Result<SetupData> LoadSetupData(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  const auto* volume = loaded ? HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(loaded->DeviceHandle) : nullptr;
  if (!volume) return EFI_UNSUPPORTED;
  const auto file = FirmwareFileName(*loaded);
  if (!file) return file.status();

  for (size_t instance = 0;; ++instance) {
    const auto section = ReadSection(*volume, *file, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance);
    if (!section) return section.status();
    ByteReader in(*section);
    if (in.Guid() == SETUP_DATA_FILE_GUID) return ParseSetupData(in.Rest());
  }
}

}  // namespace vantrel::engine
