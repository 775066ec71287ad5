#include "engine/callbacks/scratch_strings.h"

#include "engine/strings/language_matching.h"

namespace vantrel::engine {
namespace {

// A driver may replace its strings, and a new list may get an old one's handle. An idle string that no longer reads
// like this has become somebody else's.
constexpr TextView kIdleText = u"(browser scratch)";

}  // namespace

EFI_STRING_ID ScratchStrings::Borrow(EFI_HII_HANDLE handle, const Text& text) {
  while (const auto idle = idle_.extract(handle)) {
    if (strings_.GetHiiString(handle, idle.mapped()) != kIdleText) continue;
    Write(handle, idle.mapped(), text);
    return idle.mapped();
  }
  return strings_.AddStringAllLanguages(handle, text);
}

void ScratchStrings::Return(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
  Write(handle, id, Text(kIdleText));
  idle_.emplace(handle, id);
}

void ScratchStrings::Write(EFI_HII_HANDLE handle, EFI_STRING_ID id, const Text& text) {
  for (const std::string& language : SplitLanguages(strings_.GetPackageLanguages(handle).value_or(""))) {
    strings_.SetHiiString(handle, id, language, text);
  }
}

}  // namespace vantrel::engine
