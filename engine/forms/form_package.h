#pragma once

#include "engine/data/page.h"

namespace vantrel::engine {

// A package list whose forms the engine has read.
struct FormPackage {
  enum class Source : uint8_t {
    // Malformed, gone, or not meant for setup: it has no pages.
    kRefused,
    kSetupData,
    // The setup data knows the form set, but was made for another version of it.
    kParsedInPlace,
    // Counts in `DynamicPageCount`.
    kDynamic,
  };

  EFI_HII_HANDLE handle = nullptr;
  Source source = Source::kRefused;
  EFI_STRING_ID title = 0;
  EFI_STRING_ID help = 0;
  PageIndex first_page = kNoPage;
};

}  // namespace vantrel::engine
