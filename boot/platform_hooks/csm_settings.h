#pragma once

#include <optional>

#include "platform/bytes.h"
#include "platform/event.h"

namespace vantrel::boot {

// Of the compatibility support module, which boots legacy systems.
enum class CsmState : uint8_t { kAutomatic = 0, kOn = 1, kOff = 2 };

// Nothing when `Setup` cannot be read.
std::optional<CsmState> ReadStoredCsmState();

// Makes the module's state follow the user's choice, or secure boot when that choice is automatic.
class CsmSettings {
 public:
  void ApplyCsmSettingsAtSetupStart();

 private:
  void AdjustCsmSettingsOnSave() const;
  CsmState Choose(MutableBytes setup, bool secure_boot) const;

  CsmState state_at_start_ = CsmState::kOn;
  bool forced_on_ = false;
  Event before_save_;
};

}  // namespace vantrel::boot
