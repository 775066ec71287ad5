// The title and the version line of setup's banner, which the string packages hold with placeholders.
#pragma once

#include <functional>

#include "engine/strings/hii_strings.h"

namespace vantrel::engine {

// Puts the firmware's version into the version line's placeholders; fails when the platform does not tell it.
using VersionFormatter = std::function<Result<Text>(const Text& pattern)>;

// Fills in the version line of one language, with the built-in version when the formatter is empty or fails. False
// when there is no such line.
bool FillVersionLine(HiiStrings& strings, std::string_view language, const VersionFormatter& format_version);

// Fills in both strings in every language on offer. A second run finds no placeholders and changes nothing.
void FillBannerVersionStrings(HiiStrings& strings, const VersionFormatter& format_version);

}  // namespace vantrel::engine
