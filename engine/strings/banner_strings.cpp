#include "engine/strings/banner_strings.h"

#include <cstdint>

#include "platform/format.h"
#include "resources/string_ids.h"

namespace vantrel::engine {
namespace {

// The strings print these in hexadecimal, so that each nibble is one digit.
constexpr uint16_t kBuiltInMajor = 0x2;
constexpr uint16_t kBuiltInMinor = 0x17;
constexpr uint16_t kBuiltInBuild = 0x1246;
constexpr uint16_t kBuiltInYear = 0x2019;

bool FillTitle(HiiStrings& strings, std::string_view language) {
  const auto pattern = strings.GetHiiString(strings.own_handle(), strings::kBannerTitle, language);
  if (!pattern) return false;
  strings.SetHiiString(strings.own_handle(), strings::kBannerTitle, language, Format(*pattern, kBuiltInYear));
  return true;
}

}  // namespace

bool FillVersionLine(HiiStrings& strings, std::string_view language, const VersionFormatter& format_version) {
  const auto pattern = strings.GetHiiString(strings.own_handle(), strings::kBannerVersion, language);
  if (!pattern) return false;
  Text line = Format(*pattern, kBuiltInMajor, kBuiltInMinor, kBuiltInBuild, kBuiltInYear);
  if (format_version) line = format_version(*pattern).value_or(line);
  strings.SetHiiString(strings.own_handle(), strings::kBannerVersion, language, line);
  return true;
}

void FillBannerVersionStrings(HiiStrings& strings, const VersionFormatter& format_version) {
  for (const PlatformLanguage& language : strings.platform_languages()) {
    if (!FillVersionLine(strings, language.code, format_version) || !FillTitle(strings, language.code)) return;
  }
}

}  // namespace vantrel::engine
