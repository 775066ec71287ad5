// The platform's decoders for the sections of a firmware file.
#pragma once

#include "platform/uefi/base.h"

struct EFI_DECOMPRESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("D8117CFE-94A6-11D4-9A3A-0090273FC14D");
  using Self = EFI_DECOMPRESS_PROTOCOL;

  EFI_STATUS(EFIAPI* GetInfo)(Self* self, const void* source, uint32_t size, uint32_t* output, uint32_t* scratch);
  EFI_STATUS(EFIAPI* Decompress)
  (Self* self, const void* source, uint32_t size, void* output, uint32_t output_size, void* scratch,
   uint32_t scratch_size);
};

// Installed under the GUID of the sections that it opens. The output is pool memory.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
  using Self = EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL;

  EFI_STATUS(EFIAPI* ExtractSection)
  (Self* self, const void* section, void** output, size_t* size, uint32_t* authentication);
};
