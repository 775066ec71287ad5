#pragma once

#include "platform/uefi/base.h"

inline constexpr uint32_t EFI_PROGRESS_CODE = 0x01;
inline constexpr uint32_t EFI_ERROR_CODE = 0x02;
inline constexpr uint32_t EFI_DEBUG_CODE = 0x03;
inline constexpr uint32_t EFI_STATUS_CODE_TYPE_MASK = 0xFF;
inline constexpr uint32_t EFI_ERROR_MAJOR = 0x80000000;
inline constexpr uint32_t EFI_ERROR_UNRECOVERED = 0x90000000;

// Class "software", subclass "boot-service driver".
inline constexpr uint32_t EFI_SOFTWARE_DXE_BS_DRIVER = 0x03050000;
inline constexpr uint32_t EFI_SW_EC_OUT_OF_RESOURCES = 0x04;
inline constexpr uint32_t EFI_SW_EC_ILLEGAL_SOFTWARE_STATE = 0x07;

struct EFI_STATUS_CODE_DATA {
  uint16_t HeaderSize;
  uint16_t Size;  // of what follows the header
  EFI_GUID Type;
};
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20);

struct EFI_STATUS_CODE_STRING_DATA {
  static constexpr EFI_GUID kGuid = MakeGuid("92D11080-496F-4D95-BE7E-037488382B0A");
  static constexpr uint32_t kAscii = 0;

  EFI_STATUS_CODE_DATA DataHeader;
  uint32_t StringType;
  const char* Ascii;
  uint64_t RestOfUnion;
};
static_assert(offsetof(EFI_STATUS_CODE_STRING_DATA, Ascii) == 24 && sizeof(EFI_STATUS_CODE_STRING_DATA) == 40);

struct EFI_STATUS_CODE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("D2B2B828-0826-48A7-B3DF-983C006024F0");

  EFI_STATUS(EFIAPI* ReportStatusCode)
  (uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller, const EFI_STATUS_CODE_DATA* data);
};
