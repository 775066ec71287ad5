#pragma once

#include "platform/uefi/base.h"

inline constexpr uint64_t EFI_FILE_MODE_READ = 0x1;
inline constexpr uint64_t EFI_FILE_MODE_WRITE = 0x2;
inline constexpr uint64_t EFI_FILE_MODE_CREATE = 0x8000000000000000;

inline constexpr uint64_t EFI_FILE_READ_ONLY = 0x01;
inline constexpr uint64_t EFI_FILE_HIDDEN = 0x02;
inline constexpr uint64_t EFI_FILE_SYSTEM = 0x04;
inline constexpr uint64_t EFI_FILE_DIRECTORY = 0x10;
inline constexpr uint64_t EFI_FILE_ARCHIVE = 0x20;

// The fixed part of a file's record. The terminated name follows at once.
struct EFI_FILE_INFO {
  static constexpr EFI_GUID kGuid = MakeGuid("09576e92-6d3f-11d2-8e39-00a0c969723b");

  uint64_t Size;  // Of the whole record, with the name.
  uint64_t FileSize;
  uint64_t PhysicalSize;
  EFI_TIME CreateTime;
  EFI_TIME LastAccessTime;
  EFI_TIME ModificationTime;
  uint64_t Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

// The fixed part of a volume's record. The terminated label follows at once.
struct [[gnu::packed]] EFI_FILE_SYSTEM_INFO {
  static constexpr EFI_GUID kGuid = MakeGuid("09576e93-6d3f-11d2-8e39-00a0c969723b");

  uint64_t Size;  // Of the whole record, with the label.
  bool ReadOnly;
  uint8_t Padding[7];
  uint64_t VolumeSize;
  uint64_t FreeSpace;
  uint32_t BlockSize;
};
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36 && offsetof(EFI_FILE_SYSTEM_INFO, VolumeSize) == 16);

// An open file or directory. Reading a directory gives one EFI_FILE_INFO a call, and size 0 at its end.
struct EFI_FILE_PROTOCOL {
  static constexpr uint64_t kRevision = 0x00010000;
  static constexpr uint64_t kEndOfFile = ~uint64_t{0};  // For SetPosition.
  using Self = EFI_FILE_PROTOCOL;

  uint64_t Revision;
  EFI_STATUS(EFIAPI* Open)(Self* self, Self** file, const char16_t* name, uint64_t mode, uint64_t attributes);
  EFI_STATUS(EFIAPI* Close)(Self* self);
  EFI_STATUS(EFIAPI* Delete)(Self* self);  // Also closes.
  EFI_STATUS(EFIAPI* Read)(Self* self, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* Write)(Self* self, size_t* size, const void* buffer);
  EFI_STATUS(EFIAPI* GetPosition)(Self* self, uint64_t* position);
  EFI_STATUS(EFIAPI* SetPosition)(Self* self, uint64_t position);
  EFI_STATUS(EFIAPI* GetInfo)(Self* self, const EFI_GUID* type, size_t* size, void* buffer);
  EFI_STATUS(EFIAPI* SetInfo)(Self* self, const EFI_GUID* type, size_t size, const void* buffer);
  EFI_STATUS(EFIAPI* Flush)(Self* self);
};
static_assert(sizeof(EFI_FILE_PROTOCOL) == 88);

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("964e5b22-6459-11d2-8e39-00a0c969723b");

  uint64_t Revision;
  EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* self, EFI_FILE_PROTOCOL** root);
};
static_assert(sizeof(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL) == 16);
