// The scalar types that every UEFI declaration is made of.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/status.h"

// UEFI's calling convention. Everything that firmware calls, or that we call in firmware, carries it.
#define EFIAPI __attribute__((ms_abi))

using EFI_HANDLE = void*;
using EFI_EVENT = void*;
using EFI_TPL = size_t;
using EFI_PHYSICAL_ADDRESS = uint64_t;
using EFI_LBA = uint64_t;

inline constexpr EFI_TPL TPL_APPLICATION = 4;
inline constexpr EFI_TPL TPL_CALLBACK = 8;
inline constexpr EFI_TPL TPL_NOTIFY = 16;
inline constexpr EFI_TPL TPL_HIGH_LEVEL = 31;

// Packed, because GUIDs lie at odd offsets in device paths, IFR and variables, and are used where they lie.
struct [[gnu::packed]] EFI_GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend constexpr bool operator==(const EFI_GUID& a, const EFI_GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && a.Tail() == b.Tail();
  }

  // An arbitrary but total order, for use as a key.
  friend constexpr bool operator<(const EFI_GUID& a, const EFI_GUID& b) {
    if (a.Data1 != b.Data1) return a.Data1 < b.Data1;
    if (a.Data2 != b.Data2) return a.Data2 < b.Data2;
    if (a.Data3 != b.Data3) return a.Data3 < b.Data3;
    return a.Tail() < b.Tail();
  }

  constexpr uint64_t Tail() const {
    uint64_t tail = 0;
    for (int i = 0; i < 8; ++i) tail = tail << 8 | Data4[i];
    return tail;
  }
};
static_assert(sizeof(EFI_GUID) == 16);

inline constexpr EFI_GUID kZeroGuid{};

// A GUID from its registry form, "8BE4DF61-93CA-11D2-AA0D-00E098032B8C". A mistyped one does not compile.
constexpr EFI_GUID MakeGuid(const char (&text)[37]) {
  const auto hex = [&text](int at, int digits) {
    uint32_t value = 0;
    for (int i = at; i < at + digits; ++i) {
      const char letter = static_cast<char>(text[i] | 0x20);
      if (text[i] >= '0' && text[i] <= '9') {
        value = value << 4 | (text[i] - '0');
      } else if (letter >= 'a' && letter <= 'f') {
        value = value << 4 | (letter - 'a' + 10);
      } else {
        __builtin_trap();
      }
    }
    return value;
  };
  EFI_GUID guid{hex(0, 8), static_cast<uint16_t>(hex(9, 4)), static_cast<uint16_t>(hex(14, 4)), {}};
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(hex((i < 2 ? 19 : 20) + 2 * i, 2));
  return guid;
}

struct EFI_TIME {
  uint16_t Year;
  uint8_t Month;
  uint8_t Day;
  uint8_t Hour;
  uint8_t Minute;
  uint8_t Second;
  uint8_t Pad1;
  uint32_t Nanosecond;
  int16_t TimeZone;
  uint8_t Daylight;
  uint8_t Pad2;
};
static_assert(sizeof(EFI_TIME) == 16);

inline constexpr int16_t EFI_UNSPECIFIED_TIMEZONE = 0x07FF;

struct EFI_TABLE_HEADER {
  uint64_t Signature;
  uint32_t Revision;
  uint32_t HeaderSize;
  uint32_t CRC32;
  uint32_t Reserved;
};
static_assert(sizeof(EFI_TABLE_HEADER) == 24);
