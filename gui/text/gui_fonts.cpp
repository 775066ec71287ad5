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
};
constexpr FontFile kFontFiles[] = {
    {kRegularFont, "regular.ttf"}, {kSemiboldFont, "semibold.ttf"}, {kFallbackFont, "fallback.ttf"}};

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

}  // namespace

void CGuiFonts::LoadGuiFonts() {
  for (const auto& [file, name] : kFontFiles) {
    auto data = ReadRawSectionFromFv(file);
    if (!data || data->empty()) data = ReadFontFromVolume(name);
    if (!data || data->empty()) continue;
    if (const auto typeface = library_.Add(*data)) {
      entries_.push_back({file, std::move(*data), *typeface});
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
  return {library_, entry == entries_.end() ? TypefaceId::kFirst : entry->typeface, size};
}

}  // namespace vantrel::gui
