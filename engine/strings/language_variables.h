// What the platform says about languages.
#pragma once

#include <string>
#include <vector>

#include "platform/variable.h"

namespace vantrel::engine {

// The language that the user chose, and the list of those on offer. Both are ASCII.
inline constexpr Variable kPlatformLang{u"PlatformLang", EFI_GLOBAL_VARIABLE};
inline constexpr Variable kPlatformLangCodes{u"PlatformLangCodes", EFI_GLOBAL_VARIABLE, kVolatileRuntime};

// "en-US" when the variable names none.
std::string ReadPlatformLanguage();

// Never empty: a platform without a list offers just its one language.
std::vector<std::string> ReadPlatformLanguageCodes();

}  // namespace vantrel::engine
