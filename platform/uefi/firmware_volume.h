#pragma once

#include <cstddef>

#include "platform/uefi/base.h"

enum EFI_SECTION_TYPE : uint8_t {
  EFI_SECTION_ALL = 0x00,
  EFI_SECTION_COMPRESSION = 0x01,
  EFI_SECTION_GUID_DEFINED = 0x02,
  EFI_SECTION_PE32 = 0x10,
  EFI_SECTION_USER_INTERFACE = 0x15,
  EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17,
  EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18,
  EFI_SECTION_RAW = 0x19,
};

enum EFI_FV_FILETYPE : uint8_t {
  EFI_FV_FILETYPE_ALL = 0x00,
  EFI_FV_FILETYPE_RAW = 0x01,
  EFI_FV_FILETYPE_FREEFORM = 0x02,
  EFI_FV_FILETYPE_DRIVER = 0x07,
  EFI_FV_FILETYPE_APPLICATION = 0x09,
  EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B,
  EFI_FV_FILETYPE_FFS_PAD = 0xF0,
};

// The records of a firmware volume as it lies in flash. Sizes of three bytes are little-endian.
#pragma pack(push, 1)

struct EFI_FIRMWARE_VOLUME_HEADER {
  static constexpr uint32_t kSignature = 0x4856465F;  // "_FVH"
  // With the block map's terminator: the shortest header that a volume can have.
  static constexpr size_t kShortestLength = 56;

  uint8_t ZeroVector[16];
  EFI_GUID FileSystemGuid;
  uint64_t FvLength;
  uint32_t Signature;
  uint32_t Attributes;
  uint16_t HeaderLength;
  uint16_t Checksum;
  uint16_t ExtHeaderOffset;  // 0 for none
  uint8_t Reserved;
  uint8_t Revision;
  // The block map follows: pairs of block count and length, up to a pair of zeros.
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);
static_assert(offsetof(EFI_FIRMWARE_VOLUME_HEADER, FvLength) == 32);
static_assert(offsetof(EFI_FIRMWARE_VOLUME_HEADER, Signature) == 40);
static_assert(offsetof(EFI_FIRMWARE_VOLUME_HEADER, HeaderLength) == 48);
static_assert(offsetof(EFI_FIRMWARE_VOLUME_HEADER, ExtHeaderOffset) == 52);

inline constexpr uint32_t EFI_FVB2_ERASE_POLARITY = 0x800;

struct EFI_FIRMWARE_VOLUME_EXT_HEADER {
  EFI_GUID FvName;
  uint32_t ExtHeaderSize;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_EXT_HEADER) == 20);

struct EFI_FFS_FILE_HEADER {
  // In Attributes: an EFI_FFS_FILE_HEADER2 with a 64-bit size.
  static constexpr uint8_t kLargeFile = 0x01;
  // Of an erased volume: there is no file here or behind.
  static constexpr uint8_t kFreeSpace = 0xFF;
  static constexpr uint8_t kNoDataChecksum = 0xAA;
  static constexpr uint8_t kDataValid = 0xF8;

  EFI_GUID Name;
  uint8_t HeaderChecksum;
  uint8_t DataChecksum;
  EFI_FV_FILETYPE Type;
  uint8_t Attributes;
  uint8_t Size[3];  // With the header.
  uint8_t State;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);
static_assert(offsetof(EFI_FFS_FILE_HEADER, Type) == 18);
static_assert(offsetof(EFI_FFS_FILE_HEADER, Size) == 20);

struct EFI_FFS_FILE_HEADER2 {
  EFI_FFS_FILE_HEADER Header;
  uint64_t ExtendedSize;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER2) == 32);

struct EFI_COMMON_SECTION_HEADER {
  // In Size: an EFI_COMMON_SECTION_HEADER2 with a 32-bit size.
  static constexpr uint32_t kExtendedSize = 0xFFFFFF;

  uint8_t Size[3];  // With the header.
  EFI_SECTION_TYPE Type;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER) == 4);

struct EFI_COMMON_SECTION_HEADER2 {
  EFI_COMMON_SECTION_HEADER Header;
  uint32_t ExtendedSize;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER2) == 8);

// What follows the common header of an EFI_SECTION_COMPRESSION.
struct EFI_COMPRESSION_SECTION {
  static constexpr uint8_t EFI_NOT_COMPRESSED = 0;
  static constexpr uint8_t EFI_STANDARD_COMPRESSION = 1;

  uint32_t UncompressedLength;
  uint8_t CompressionType;
};
static_assert(sizeof(EFI_COMPRESSION_SECTION) == 5);

// What follows the common header of an EFI_SECTION_GUID_DEFINED.
struct EFI_GUID_DEFINED_SECTION {
  EFI_GUID SectionDefinitionGuid;
  uint16_t DataOffset;  // From the section's first byte.
  uint16_t Attributes;
};
static_assert(sizeof(EFI_GUID_DEFINED_SECTION) == 20);

#pragma pack(pop)

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("220E73B6-6BDB-4413-8405-B974B108619A");
  using Self = const EFI_FIRMWARE_VOLUME2_PROTOCOL;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  EFI_STATUS(EFIAPI* ReadFile)
  (Self* self, const EFI_GUID* file, void** buffer, size_t* size, EFI_FV_FILETYPE* type, uint32_t* attributes,
   uint32_t* authentication);
  EFI_STATUS(EFIAPI* ReadSection)
  (Self* self, const EFI_GUID* file, EFI_SECTION_TYPE type, size_t instance, void** buffer, size_t* size,
   uint32_t* authentication);
  void* WriteFile;
  EFI_STATUS(EFIAPI* GetNextFile)
  (Self* self, void* key, EFI_FV_FILETYPE* type, EFI_GUID* file, uint32_t* attributes, size_t* size);
  uint32_t KeySize;
  EFI_HANDLE ParentHandle;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME2_PROTOCOL) == 80);
