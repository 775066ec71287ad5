#pragma once

#include <optional>
#include <vector>

#include "platform/buffer.h"
#include "platform/graphics/font.h"
#include "platform/uefi/base.h"

namespace vantrel::gui {

// The firmware-volume files that hold the fonts, in the order in which they are loaded.
inline constexpr EFI_GUID kRegularFont = MakeGuid("10131007-9EDD-469F-A07A-6D875C1FF85F");
inline constexpr EFI_GUID kSemiboldFont = MakeGuid("5C617E2E-B148-41C2-A6BA-886BC6A09420");
inline constexpr EFI_GUID kFallbackFont = MakeGuid("F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1");

// The fonts of one run, loaded by the constructor, but for the fallback, which is read at its first need. Each stands
// in for the characters that the others lack.
class CGuiFonts {
 public:
  CGuiFonts() { LoadGuiFonts(); }
  CGuiFonts(const CGuiFonts&) = delete;
  CGuiFonts& operator=(const CGuiFonts&) = delete;

  // The font from that file. For none, or one that was not loaded, the first font; failing that, the built-in one.
  Font Get(int size, const std::optional<EFI_GUID>& file = std::nullopt);

  bool HasGlyph(char32_t character) const { return library_.HasGlyph(character); }

 private:
  struct Entry {
    EFI_GUID file;
    Buffer data;
    TypefaceId typeface;
  };

  void LoadGuiFonts();

  std::vector<Entry> entries_;  // Before the library, which reads their data until its end.
  FontLibrary library_;
};

}  // namespace vantrel::gui
