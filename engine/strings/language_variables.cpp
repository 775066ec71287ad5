#include "engine/strings/language_variables.h"

#include <algorithm>

#include "engine/strings/language_matching.h"
#include "platform/byte_reader.h"

namespace vantrel::engine {
namespace {

constexpr size_t kLongestLanguageCode = 39;
constexpr size_t kLongestLanguageList = 4 * kKiB;

// The operating system can write PlatformLang, so neither a terminator nor a sensible length is taken for granted.
std::string ReadAscii(const Variable& variable, size_t longest) {
  const auto value = variable.Read();
  if (!value) return {};
  return ByteReader(*value).FixedAscii(std::min(value->size(), longest));
}

}  // namespace

std::string ReadPlatformLanguage() {
  const std::string language = ReadAscii(kPlatformLang, kLongestLanguageCode);
  return language.empty() ? std::string(kDefaultLanguage) : language;
}

std::vector<std::string> ReadPlatformLanguageCodes() {
  std::vector<std::string> codes = SplitLanguages(ReadAscii(kPlatformLangCodes, kLongestLanguageList));
  if (codes.empty()) codes.push_back(ReadPlatformLanguage());
  return codes;
}

}  // namespace vantrel::engine
