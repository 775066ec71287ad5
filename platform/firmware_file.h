// Sections of the files in the platform's firmware volumes.
#pragma once

#include "platform/buffer.h"
#include "platform/uefi/firmware_volume.h"

namespace vantrel {

// The data of the file's n-th section of this type.
Result<Buffer> ReadSection(const EFI_FIRMWARE_VOLUME2_PROTOCOL& volume, const EFI_GUID& file, EFI_SECTION_TYPE type,
                           size_t instance = 0);

// The file's first raw section, from the first volume that has it.
Result<Buffer> ReadRawSectionFromFv(const EFI_GUID& file);

}  // namespace vantrel
