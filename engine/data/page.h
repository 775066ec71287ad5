#pragma once

#include <memory>
#include <vector>

#include "engine/data/page_controls.h"

namespace vantrel::engine {

// A form. Its index stays the same for as long as the tables stand.
struct Page {
  enum Flag : uint32_t {
    // Not one of setup's tabs.
    kNoTab = 0x01,
    kModal = 0x10,
    // Of a form set that the setup data does not know.
    kAddedFormSet = 0x20,
    kFormMap = 0x40,
  };

  bool Has(Flag flag) const { return (flags & flag) != 0; }
  bool present() const { return handle != nullptr; }

  // The package list that holds the form; null while there is none.
  EFI_HII_HANDLE handle = nullptr;
  uint16_t form_set = 0;
  uint16_t form_id = 0;
  EFI_STRING_ID title = 0;
  PageIndex index = kRootPage;
  PageIndex parent = kRootPage;
  // The parent within its own form set; a link from another one takes its place for as long as that is present.
  PageIndex own_parent = kRootPage;
  uint32_t flags = 0;
  // Shared, because rows on the screen and callbacks under way keep their control while a page is rebuilt.
  PageControls controls;
};

}  // namespace vantrel::engine
