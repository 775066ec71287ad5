#pragma once

#include "engine/strings/hii_strings.h"

namespace vantrel::textui {

// Puts the board's major and minor version, build and year into the pattern. Fails when the board does not tell them.
Result<Text> FormatVersionString(const Text& pattern);

// Fills in the banner's version line in every language on offer.
void UpdateVersionStrings(engine::HiiStrings& strings);

}  // namespace vantrel::textui
