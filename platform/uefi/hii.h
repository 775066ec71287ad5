#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

// Names one package list in the HII database.
using EFI_HII_HANDLE = void*;

using EFI_STRING_ID = uint16_t;
using EFI_IMAGE_ID = uint16_t;
using EFI_QUESTION_ID = uint16_t;
using EFI_FORM_ID = uint16_t;
using EFI_VARSTORE_ID = uint16_t;

enum class HiiPackageType : uint8_t {
  kAll = 0x00,  // Only in queries.
  kGuid = 0x01,
  kForms = 0x02,
  kStrings = 0x04,
  kFonts = 0x05,
  kImages = 0x06,
  kSimpleFonts = 0x07,
  kDevicePath = 0x08,
  kKeyboardLayout = 0x09,
  kAnimations = 0x0A,
  kEnd = 0xDF,
};

// What follows the header of a string package is a run of these blocks. The first string has id 1.
enum class HiiStringBlock : uint8_t {
  kEnd = 0x00,
  kStringScsu = 0x10,
  kStringScsuFont = 0x11,
  kStringsScsu = 0x12,
  kStringsScsuFont = 0x13,
  kStringUcs2 = 0x14,
  kStringUcs2Font = 0x15,
  kStringsUcs2 = 0x16,
  kStringsUcs2Font = 0x17,
  kDuplicate = 0x20,
  kSkip2 = 0x21,
  kSkip1 = 0x22,
  kExt1 = 0x30,
  kExt2 = 0x31,
  kExt4 = 0x32,
};

// Inside a string these switch between the narrow and the wide glyphs; they are not drawn.
inline constexpr char16_t kNarrowCharMarker = 0xFFF0;
inline constexpr char16_t kWideCharMarker = 0xFFF1;

// Packages lie at any address.
#pragma pack(push, 1)

struct EFI_HII_PACKAGE_LIST_HEADER {
  EFI_GUID PackageListGuid;
  uint32_t PackageLength;  // Of the whole list: this header, the packages and the end package.
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

struct EFI_HII_PACKAGE_HEADER {
  static constexpr int kTypeShift = 24;

  static constexpr EFI_HII_PACKAGE_HEADER Make(HiiPackageType type, uint32_t length) {
    return {length | static_cast<uint32_t>(type) << kTypeShift};
  }

  // Includes this header.
  constexpr uint32_t Length() const { return LengthAndType & ((1U << kTypeShift) - 1); }
  constexpr HiiPackageType Type() const { return static_cast<HiiPackageType>(LengthAndType >> kTypeShift); }

  uint32_t LengthAndType;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

// The package's language follows as a terminated ASCII code.
struct EFI_HII_STRING_PACKAGE_HDR {
  EFI_HII_PACKAGE_HEADER Header;
  uint32_t HdrSize;
  uint32_t StringInfoOffset;
  char16_t LanguageWindow[16];
  EFI_STRING_ID LanguageName;
};
static_assert(sizeof(EFI_HII_STRING_PACKAGE_HDR) == 46);

#pragma pack(pop)

// On an image's handle: the package list that the image carries as a resource.
struct EFI_HII_PACKAGE_LIST_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("6a1ee763-d47a-43b4-aabe-ef1de2ab56fc");

  EFI_HII_PACKAGE_LIST_HEADER Header;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_PROTOCOL) == 20);
