#include "engine/strings/language_matching.h"

#include <algorithm>

namespace vantrel::engine {
namespace {

constexpr char kSeparator = ';';

std::string_view FirstLanguage(std::string_view list) { return list.substr(0, list.find(kSeparator)); }

std::optional<std::string> MatchCandidate(const std::vector<std::string>& supported, std::string_view candidate) {
  const std::string_view primary = candidate.substr(0, candidate.find('-'));
  if (primary.empty()) return std::nullopt;
  std::optional<std::string> related;
  for (const std::string& language : supported) {
    if (language.starts_with(candidate)) return language;
    if (language.starts_with(primary)) related = language;
  }
  return related;
}

}  // namespace

std::vector<std::string> SplitLanguages(std::string_view list) {
  std::vector<std::string> codes;
  while (!list.empty()) {
    const std::string_view code = FirstLanguage(list);
    if (!code.empty()) codes.emplace_back(code);
    list.remove_prefix(std::min(code.size() + 1, list.size()));
  }
  return codes;
}

std::optional<std::string> MatchBestLanguage(std::string_view supported,
                                             std::initializer_list<std::string_view> candidates) {
  const std::vector<std::string> languages = SplitLanguages(supported);
  for (const std::string_view candidate : candidates) {
    if (auto match = MatchCandidate(languages, FirstLanguage(candidate))) return match;
  }
  return std::nullopt;
}

}  // namespace vantrel::engine
