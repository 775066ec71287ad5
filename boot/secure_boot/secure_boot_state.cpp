#include "boot/secure_boot/secure_boot_state.h"

#include <array>

#include "boot/secure_boot/signature_lists.h"
#include "engine/config/var_store_config.h"
#include "engine/engine.h"
#include "platform/result.h"
#include "platform/scoped.h"
#include "platform/uefi/signature_list.h"

namespace vantrel::boot {
namespace {

struct KeyVariable {
  Variable current;
  const char16_t* default_name;
};

constexpr KeyVariable kKeys[] = {
    {{u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbxDefault"},
    {{u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbtDefault"},
    {{u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbrDefault"},
    {{u"db", EFI_IMAGE_SECURITY_DATABASE_GUID}, u"dbDefault"},
    {{u"KEK", EFI_GLOBAL_VARIABLE}, u"KEKDefault"},
    {{u"PK", EFI_GLOBAL_VARIABLE}, u"PKDefault"},
};

constexpr const char16_t* kModeNames[] = {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"};

using KeyStates = std::array<KeyState, std::size(kKeys)>;

Result<KeyState> ReadKeyState(const KeyVariable& key) {
  const auto lists = key.current.Read();
  if (!lists) return key.current.Exists() ? KeyState::kPresent : KeyState::kAbsent;
  RETURN_IF_ERROR(CountSignatureListEntries(*lists).status());
  const Buffer defaults = Variable{key.default_name, EFI_GLOBAL_VARIABLE}.Read().value_or({});
  return ClassifyKey(*lists, defaults, settings::kKnownCertificateDigests);
}

template <PlainData T>
void Publish(const Variable& variable) {
  const T value = variable.ReadAs<T>().value_or(T{});
  IgnoreStatus(engine::BrowserGetSetVarStore(BytesOf(value), variable.guid, variable.name),
               "a state that the browser cannot take shows its default");
}

}  // namespace

void UpdateSecureVarPresent(engine::Engine& engine) {
  KeyStates states{};
  for (size_t i = 0; i < states.size(); ++i) {
    const auto state = ReadKeyState(kKeys[i]);
    if (!state) return;
    states[i] = *state;
  }
  IgnoreStatus(kSecureVarPresent.WriteAs(states), "the pages then show the states that were stored before");
  PublishSecureBootState(engine);
}

void PublishSecureBootState(engine::Engine& engine) {
  const ScopedValue admit(engine.callback_state.callback_active, true);
  // These are readings, not edits that the user would have to save.
  const ScopedValue keep(engine.state.settings_changed, engine.state.settings_changed);
  Publish<KeyStates>(kSecureVarPresent);
  for (const char16_t* name : kModeNames) Publish<uint8_t>({name, EFI_GLOBAL_VARIABLE});
}

}  // namespace vantrel::boot
