// Language codes such as "en-US", and lists of them separated by ";".
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::engine {

// The language in which every string exists.
inline constexpr std::string_view kDefaultLanguage = "en-US";

// Leaves out empty codes.
std::vector<std::string> SplitLanguages(std::string_view list);

// The supported language that suits the first candidate that any of them suits. One that begins with the whole
// candidate is best ("en" picks "en-US"); failing that, the last that shares its first subtag ("en-US" picks "en-GB").
// A candidate that is itself a list stands for its first code.
std::optional<std::string> MatchBestLanguage(std::string_view supported,
                                             std::initializer_list<std::string_view> candidates);

}  // namespace vantrel::engine
