#include "gui/text/gui_fonts.h"

#include <algorithm>

#include "gui/files/gui_file.h"
#include "platform/debug.h"
#include "platform/firmware_file.h"

namespace vantrel::gui {

void GuiFonts::LoadGuiFonts() {
  for (const EFI_GUID& file : {kRegularFont, kSemiboldFont, kFallbackFont}) {
    auto data = ReadRawSectionFromFv(file);
    if (!data || data->empty()) continue;
    if (const auto typeface = library_.Add(*data)) {
      entries_.push_back({file, std::move(*data), *typeface});
    } else {
      Debug("setup: load font: %r", typeface.status());
    }
  }
  if (!entries_.empty() && entries_.front().file == kRegularFont) return;
  // The fonts that did load need not have Latin letters.
  const auto built_in = library_.Add(GuiFile::Open(kBuiltInFontName)->BuiltInBytes());
  if (!built_in) Debug("setup: load built-in font: %r", built_in.status());
}

Font GuiFonts::Get(int size, const std::optional<EFI_GUID>& file) {
  const auto entry = std::ranges::find_if(entries_, [&](const Entry& candidate) { return candidate.file == file; });
  return {library_, entry == entries_.end() ? TypefaceId::kFirst : entry->typeface, size};
}

}  // namespace vantrel::gui
