#include "boot/platform_hooks/csm_settings.h"

#include "engine/defaults/default_sets.h"
#include "engine/defaults/setup_actions.h"
#include "platform/board_settings.h"

#include "platform/protocol.h"
#include "platform/protocols/setup_services.h"
#include "platform/result.h"

namespace vantrel::boot {
namespace {

constexpr Variable kVgaNotFound{u"VgaNotFoundFlag", settings::kSetup.guid};
constexpr Variable kForceCsmEnable{u"ForceCsmEnable", settings::kSetup.guid};
constexpr Variable kSecureBootChoice{u"SecureBootSetup", settings::SETUP_FORMSET_GUID};

// The working copy's own bytes; none when setup has no such variable.
MutableBytes FindCached(const SETUP_SERVICES_PROTOCOL& services, const Variable& variable) {
  void* value = nullptr;
  size_t size = 0;
  if (EFI_ERROR(services.FindCachedVariable(variable.name, &variable.guid, &value, &size)) || !value) return {};
  return MutableBytesAt(value, size);
}

}  // namespace

std::optional<CsmState> ReadStoredCsmState() {
  const auto setup = settings::kSetup.Read();
  if (!setup || setup->size() <= settings::kCsmStateOffset) return std::nullopt;
  return static_cast<CsmState>((*setup)[settings::kCsmStateOffset]);
}

void CsmSettings::ApplyCsmSettingsAtSetupStart() {
  if (kVgaNotFound.Exists())
    IgnoreStatus(kVgaNotFound.Delete(), "the mark is looked for and deleted again at the next setup start");
  state_at_start_ = ReadStoredCsmState().value_or(CsmState::kOn);
  forced_on_ = kForceCsmEnable.Exists();
  IgnoreStatus(before_save_.WatchProtocol(engine::SETUP_SAVE_GUID,
                                          [this] {
                                            AdjustCsmSettingsOnSave();
                                            before_save_.Close();
                                          }),
               "without the watch the settings are saved as the user left them");
}

void CsmSettings::AdjustCsmSettingsOnSave() const {
  const auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  if (!services) return;
  const MutableBytes setup = FindCached(*services, settings::kSetup);
  const Bytes secure_boot = FindCached(*services, kSecureBootChoice);
  if (setup.size() < settings::kSetupSize || secure_boot.empty()) return;

  const CsmState state = Choose(setup, secure_boot[0] == 1);
  setup[settings::kCsmStateOffset] = static_cast<uint8_t>(state);
  if (state_at_start_ == CsmState::kOff && state == CsmState::kOn) {
    // They were made without the legacy devices.
    IgnoreStatus(engine::kDefaultBootOrder.Delete(), "a default order that cannot be deleted stays as it was made");
    IgnoreStatus(engine::kDefaultLegacyDevOrder.Delete(),
                 "a default order that cannot be deleted stays as it was made");
  }
}

CsmState CsmSettings::Choose(MutableBytes setup, bool secure_boot) const {
  const auto choice = static_cast<CsmState>(setup[settings::kCsmChoiceOffset]);
  if (choice != CsmState::kAutomatic) return choice;
  CopyBytes(setup.subspan(settings::kCsmPolicyOffset), settings::kAutomaticCsmPolicy);
  return secure_boot && !forced_on_ ? CsmState::kOff : CsmState::kOn;
}

}  // namespace vantrel::boot
