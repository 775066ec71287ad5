#pragma once

#include "engine/data/setup_data_format.h"
#include "platform/text.h"

namespace vantrel::engine {

// A control whose condition compares this variable is a template: it stands for a list, such as the boot options.
struct SpecialControl {
  enum Action : uint16_t {
    kActByKind = 0x01,
    kLaunchFirmwareFile = 0x02,
    // The paths are separated by "|".
    kLaunchPaths = 0x04,
    kCallDriverFirst = 0x08,
  };

  enum class Kind : uint16_t {
    kNone = 0,
    kBootEntries = 1,
    kExitActions = 2,
    kQuestionCallback = 3,
    kLanguage = 5,
    kLegacyGroups = 7,
    kDrives = 8,
    kDynamicPages = 14,
    kHealthDrivers = 16,
    kHealthControllers = 17,
    kDriverOrder = 18,
  };

  bool Has(Action action) const { return (record.Actions & action) != 0; }
  Kind kind() const { return static_cast<Kind>(record.Kind); }

  SPECIAL_CONTROL record;
  Text paths;
};

}  // namespace vantrel::engine
