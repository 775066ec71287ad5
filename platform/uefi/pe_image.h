// The parts of a PE32+ image's headers that tell where its sections lie once it is loaded.
#pragma once

#include <cstddef>

#include "platform/uefi/base.h"

inline constexpr uint16_t EFI_IMAGE_DOS_SIGNATURE = 0x5A4D;  // "MZ"
inline constexpr uint32_t EFI_IMAGE_NT_SIGNATURE = 0x4550;   // "PE\0\0"
// Where the DOS header keeps the offset of the PE signature.
inline constexpr size_t EFI_IMAGE_DOS_HEADER_LFANEW = 0x3C;

// Follows the PE signature.
struct EFI_IMAGE_FILE_HEADER {
  uint16_t Machine;
  uint16_t NumberOfSections;
  uint32_t TimeDateStamp;
  uint32_t PointerToSymbolTable;
  uint32_t NumberOfSymbols;
  uint16_t SizeOfOptionalHeader;
  uint16_t Characteristics;
};
static_assert(sizeof(EFI_IMAGE_FILE_HEADER) == 20);

// The section headers follow the optional header.
struct EFI_IMAGE_SECTION_HEADER {
  uint8_t Name[8];
  uint32_t VirtualSize;
  uint32_t VirtualAddress;
  uint32_t SizeOfRawData;
  uint32_t PointerToRawData;
  uint32_t PointerToRelocations;
  uint32_t PointerToLinenumbers;
  uint16_t NumberOfRelocations;
  uint16_t NumberOfLinenumbers;
  uint32_t Characteristics;
};
static_assert(sizeof(EFI_IMAGE_SECTION_HEADER) == 40);
static_assert(offsetof(EFI_IMAGE_SECTION_HEADER, VirtualAddress) == 12);
static_assert(offsetof(EFI_IMAGE_SECTION_HEADER, Characteristics) == 36);

inline constexpr uint32_t EFI_IMAGE_SCN_MEM_EXECUTE = 0x20000000;
