#include "gui/text/gui_fonts.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "gui/files/gui_file.h"
#include "platform/debug.h"
#include "platform/firmware_file.h"

namespace vantrel::gui {

namespace {

struct FontFile {
  EFI_GUID guid;
  std::string_view name;  // on a volume, for a board whose firmware volumes lack it
  bool when_needed;       // read at its first character, not at entry
};
// The fallback is most of the fonts' bytes, and a page in a Latin language may never need it.
constexpr FontFile kFontFiles[] = {{kRegularFont, "regular.ttf", false},
                                   {kSemiboldFont, "semibold.ttf", false},
                                   {kFallbackFont, "fallback.ttf", true}};

// A whole CJK font fits; a file beyond that is not one of ours.
constexpr size_t kLargestFontFile = 32 * kMiB;

Result<Buffer> ReadFontFromVolume(std::string_view name) {
  auto file = CGuiFile::Open("file://" + std::string(name));
  if (!file) return file.status();
  auto data = Buffer::Allocate(file->Size(), kLargestFontFile);
  if (!data) return data.status();
  if (file->Read(*data) != data->size()) return EFI_DEVICE_ERROR;
  return data;
}

Result<Buffer> ReadFont(const FontFile& font) {
  auto data = ReadRawSectionFromFv(font.guid);
  if (!data || data->empty()) data = ReadFontFromVolume(font.name);
  if (data && data->empty()) return EFI_NOT_FOUND;
  return data;
}

}  // namespace

void CGuiFonts::LoadGuiFonts() {
  for (const FontFile& font : kFontFiles) {
    // The first font that loads stands in for every other; so it is needed at once.
    if (font.when_needed && !entries_.empty()) {
      const size_t index = entries_.size();
      const TypefaceId typeface = library_.AddLater([this, index, font]() -> Result<Bytes> {
        auto data = ReadFont(font);
        if (!data) return data.status();
        entries_[index].data = std::move(*data);
        return Bytes(entries_[index].data);
      });
      entries_.push_back({font.guid, {}, typeface});
      continue;
    }
    auto data = ReadFont(font);
    if (!data) continue;
    if (const auto typeface = library_.Add(*data)) {
      entries_.push_back({font.guid, std::move(*data), *typeface});
    } else {
      Debug("setup: load font: %r", typeface.status());
    }
  }
  if (!entries_.empty() && entries_.front().file == kRegularFont) return;
  // The fonts that did load need not have Latin letters.
  const auto built_in = library_.Add(CGuiFile::Open(kBuiltInFontName)->BuiltInBytes());
  if (!built_in) Debug("setup: load built-in font: %r", built_in.status());
}

Font CGuiFonts::Get(int size, const std::optional<EFI_GUID>& file) {
  const auto entry = std::ranges::find_if(entries_, [&](const Entry& candidate) { return candidate.file == file; });
  const bool loaded = entry != entries_.end() && library_.Find(entry->typeface) != nullptr;
  return {library_, loaded ? entry->typeface : TypefaceId::kFirst, size};
}

}  // namespace vantrel::gui
