#include "platform/firmware_file.h"

#include "platform/pool.h"
#include "platform/protocol.h"

namespace vantrel {

Result<Buffer> ReadSection(const EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, EFI_SECTION_TYPE type,
                           size_t instance) {
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  RETURN_IF_ERROR(volume.ReadSection(&volume, &file, type, instance, &data, &size, &authentication));
  const PoolPtr<void> owner(data);
  return Buffer::CopyOf(BytesAt(data, size));
}

Result<Buffer> ReadRawSectionFromFv(const EFI_GUID& file) {
  for (const auto* volume : LocateProtocols<EFI_FIRMWARE_VOLUME2_PROTOCOL>()) {
    auto section = ReadSection(*volume, file, EFI_SECTION_RAW);
    if (section || section.status() == EFI_OUT_OF_RESOURCES) return section;
  }
  return EFI_NOT_FOUND;
}

}  // namespace vantrel
