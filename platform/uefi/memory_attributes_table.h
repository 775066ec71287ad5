// The configuration table by which an operating system maps the runtime memory: which pages are code, to be kept
// read-only, and which are data, never to be run. Its entries follow the header, `descriptor_size` bytes apart.
#pragma once

#include "platform/uefi/boot_services.h"

struct EFI_MEMORY_ATTRIBUTES_TABLE {
  static constexpr EFI_GUID kGuid = MakeGuid("DCFA911D-26EB-469F-A220-38B7DC461220");

  uint32_t Version;
  uint32_t NumberOfEntries;
  uint32_t DescriptorSize;
  uint32_t Flags;
};
static_assert(sizeof(EFI_MEMORY_ATTRIBUTES_TABLE) == 16);
