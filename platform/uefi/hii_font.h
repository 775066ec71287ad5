#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/hii_image.h"

// The cell of a narrow glyph of the system font; a wide one is two cells.
inline constexpr size_t EFI_GLYPH_WIDTH = 8;
inline constexpr size_t EFI_GLYPH_HEIGHT = 19;

// Flags of StringToImage.
inline constexpr uint32_t EFI_HII_OUT_FLAG_CLIP = 0x01;
inline constexpr uint32_t EFI_HII_OUT_FLAG_WRAP = 0x02;
inline constexpr uint32_t EFI_HII_OUT_FLAG_TRANSPARENT = 0x10;
inline constexpr uint32_t EFI_HII_IGNORE_IF_NO_GLYPH = 0x20;
inline constexpr uint32_t EFI_HII_IGNORE_LINE_BREAK = 0x40;
inline constexpr uint32_t EFI_HII_DIRECT_TO_SCREEN = 0x80;

// Bits of FontInfoMask: take this from the system font and not from the caller's description.
inline constexpr uint32_t EFI_FONT_INFO_SYS_FONT = 0x01;
inline constexpr uint32_t EFI_FONT_INFO_SYS_SIZE = 0x02;
inline constexpr uint32_t EFI_FONT_INFO_SYS_STYLE = 0x04;

struct EFI_FONT_INFO {
  uint32_t FontStyle;
  uint16_t FontSize;
  char16_t FontName[1];  // Terminated, and as long as it needs to be.
};
static_assert(sizeof(EFI_FONT_INFO) == 8);

struct EFI_FONT_DISPLAY_INFO {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL ForegroundColor;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL BackgroundColor;
  uint32_t FontInfoMask;
  EFI_FONT_INFO FontInfo;
};
static_assert(sizeof(EFI_FONT_DISPLAY_INFO) == 20);

struct EFI_HII_ROW_INFO {
  size_t StartIndex;
  size_t EndIndex;
  size_t LineHeight;
  size_t LineWidth;
  size_t BaselineOffset;
};
static_assert(sizeof(EFI_HII_ROW_INFO) == 40);

struct EFI_HII_FONT_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("e9ca4775-8657-47fc-97e7-7ed65a084324");

  // Draws into *image, or into a new image when that is null. The rows are a pool buffer.
  EFI_STATUS(EFIAPI* StringToImage)
  (EFI_HII_FONT_PROTOCOL* self, uint32_t flags, const char16_t* text, const EFI_FONT_DISPLAY_INFO* display,
   EFI_IMAGE_OUTPUT** image, size_t x, size_t y, EFI_HII_ROW_INFO** rows, size_t* row_count, size_t* columns);
  void* StringIdToImage;
  // *image must be null on entry. With EFI_WARN_UNKNOWN_GLYPH it may hold a replacement glyph.
  EFI_STATUS(EFIAPI* GetGlyph)
  (EFI_HII_FONT_PROTOCOL* self, char16_t character, const EFI_FONT_DISPLAY_INFO* display, EFI_IMAGE_OUTPUT** image,
   size_t* baseline);
  void* GetFontInfo;
};
static_assert(sizeof(EFI_HII_FONT_PROTOCOL) == 32);
