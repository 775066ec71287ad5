#pragma once

#include <vector>

#include "engine/data/page.h"
#include "engine/data/setup_data_format.h"
#include "engine/data/special_control.h"
#include "engine/data/variable.h"
#include "platform/result.h"

namespace vantrel::engine {

// The pages, controls and variables that were compiled with the firmware. Every index in it is within its list. Pages
// and controls are patterns: they have no handle and no IFR until they are matched with the HII database.
struct SetupData {
  // That of the root page.
  EFI_GUID form_set_guid{};
  std::vector<Page> pages;
  std::vector<SetupVariable> variables;
  std::vector<FORMSET_INFO> form_sets;
  // Indexed like form_sets: how long the forms package was at build time, or 0 where that is not recorded.
  std::vector<uint32_t> forms_package_lengths;
  std::vector<SpecialControl> special_controls;
};

// EFI_VOLUME_CORRUPTED when an offset, a count or an index does not hold.
Result<SetupData> ParseSetupData(Bytes data);

// From the firmware file that this image was loaded from.
Result<SetupData> LoadSetupData(EFI_HANDLE image);

}  // namespace vantrel::engine
