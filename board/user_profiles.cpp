#include "board/user_profiles.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "board/main_forms_ids.h"
#include "platform/adapters/crc32.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/offered_values.h"
#include "platform/protocol.h"
#include "platform/protocols/setup_services.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::board {
namespace {

namespace store = main_forms::store;

struct PROFILE_HEADER {
  static constexpr uint32_t kSignature = 0x4F4D4356;  // "VCMO"

  uint32_t Signature;
  uint32_t ModelCrc;
  // Another version may keep its settings at other offsets.
  uint32_t FirmwareVersion;
  uint32_t SettingsCrc;
};
static_assert(sizeof(PROFILE_HEADER) == 16);

// The language's code, with zeros after it.
using LanguageSlot = std::array<uint8_t, store::language::kSize>;

// The callback has no `This`.
UserProfiles* instance = nullptr;

MutableBytes WorkingCopyOf(const char16_t* name, const EFI_GUID& guid) {
  auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  void* value = nullptr;
  size_t size = 0;
  if (!services || EFI_ERROR(services->FindCachedVariable(name, &guid, &value, &size))) return {};
  return MutableBytesAt(value, size);
}

// A stretch of a store's working copy, from byte `base` on.
struct StoreSpan {
  const char16_t* name;
  EFI_GUID guid;
  size_t base;
  MutableBytes bytes;
};

StoreSpan Whole(const char16_t* name, const EFI_GUID& guid) { return {name, guid, 0, WorkingCopyOf(name, guid)}; }

// What a profile holds besides the language, in its order: every store that setup's questions change but the
// passwords. The TPM's bytes tell of one machine's chip, and are left out.
std::vector<StoreSpan> Settings() {
  namespace Setup = store::setup;
  const MutableBytes setup = WorkingCopyOf(Setup::kName, Setup::kGuid);
  if (setup.size() < Setup::kSize) return {};
  const size_t after_tpm = Setup::kTpmEnabledOffset + 1;
  return {{Setup::kName, Setup::kGuid, 0, setup.first(Setup::kTpmFamilyOffset)},
          {Setup::kName, Setup::kGuid, after_tpm, setup.subspan(after_tpm)},
          Whole(store::overclocking::kName, store::overclocking::kGuid),
          Whole(store::lighting::kName, store::lighting::kGuid),
          Whole(store::fans::kName, store::fans::kGuid),
          Whole(store::voltage_curve::kName, store::voltage_curve::kGuid),
          Whole(store::network_stack::kName, store::network_stack::kGuid),
          Whole(store::timeout::kName, store::timeout::kGuid),
          Whole(store::secure_boot_setup::kName, store::secure_boot_setup::kGuid)};
}

LanguageSlot WorkingLanguage() {
  LanguageSlot slot{};
  CopyBytes(slot, WorkingCopyOf(store::language::kName, store::language::kGuid));
  slot.back() = 0;
  return slot;
}

std::string_view CodeIn(const LanguageSlot& slot) {
  const auto* text = reinterpret_cast<const char*>(slot.data());
  return {text, static_cast<size_t>(std::ranges::find(slot, 0) - slot.begin())};
}

// One of the languages that the platform offers, ended within its slot.
bool IsOfferedLanguage(const LanguageSlot& slot) {
  const std::string_view code = CodeIn(slot);
  const auto codes = Variable{store::language_codes::kName, store::language_codes::kGuid}.Read();
  if (code.empty() || code.size() == slot.size() || !codes) return false;
  std::string_view offered(reinterpret_cast<const char*>(codes->data()), codes->size());
  while (!offered.empty()) {
    const size_t end = std::min(offered.find_first_of(";", 0), offered.size());
    std::string_view entry = offered.substr(0, end);
    while (!entry.empty() && entry.back() == 0) entry.remove_suffix(1);
    if (entry == code) return true;
    offered.remove_prefix(std::min(end + 1, offered.size()));
  }
  return false;
}

PROFILE_HEADER HeaderFor(Bytes settings) {
  return {PROFILE_HEADER::kSignature, Crc32(ElementBytes(settings::kBoardModel)), settings::kFirmwareVersion,
          Crc32(settings)};
}

ByteVector Export() {
  ByteVector profile;
  for (const StoreSpan& span : Settings()) profile.insert(profile.end(), span.bytes.begin(), span.bytes.end());
  if (profile.empty()) return {};
  const LanguageSlot language = WorkingLanguage();
  profile.insert(profile.end(), language.begin(), language.end());
  const PROFILE_HEADER header = HeaderFor(profile);
  profile.insert(profile.begin(), BytesOf(header).begin(), BytesOf(header).end());
  return profile;
}

// Setup writes the language's store as soon as it is chosen, and takes the choice back when its changes are
// discarded; so does a profile.
void SetLanguage(const LanguageSlot& language) {
  if (CodeIn(language) == CodeIn(WorkingLanguage())) return;
  if (auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>()) {
    IgnoreStatus(services->SetSetupVariable(store::language::kIndex, language.data(), CodeIn(language).size() + 1),
                 "a language that cannot be set stays as the user left it");
  }
}

}  // namespace

UserProfiles::UserProfiles() { instance = this; }

EFI_STATUS UserProfiles::Launch() {
  auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  return services ? services->LaunchUserProfileTool(reinterpret_cast<void*>(Exchange)) : EFI_NOT_FOUND;
}

ProfileResult UserProfiles::Import(Bytes profile) const {
  ByteReader in(profile);
  const auto header = in.Read<PROFILE_HEADER>();
  const Bytes settings = in.Rest();
  const PROFILE_HEADER own = HeaderFor(settings);
  if (!in.Ok() || header.Signature != own.Signature || header.SettingsCrc != own.SettingsCrc) {
    return ProfileResult::kDamaged;
  }
  if (header.ModelCrc != own.ModelCrc) return ProfileResult::kOtherPlatform;
  if (header.FirmwareVersion != own.FirmwareVersion || profile.size() != Export().size()) {
    return ProfileResult::kOtherVersion;
  }
  // A file whose sum holds may still have been made wrongly: nothing is taken unless all of it is what setup offers.
  const std::vector<StoreSpan> spans = Settings();
  ByteReader values(settings);
  for (const StoreSpan& span : spans) {
    if (!HoldsOfferedValues(forms_.bytes(), {span.name, span.guid, span.base, values.Take(span.bytes.size())})) {
      return ProfileResult::kDamaged;
    }
  }
  const auto language = values.Read<LanguageSlot>();
  if (!IsOfferedLanguage(language)) return ProfileResult::kDamaged;

  values.Seek(0);
  for (const StoreSpan& span : spans) CopyBytes(span.bytes, values.Take(span.bytes.size()));
  SetLanguage(language);
  return ProfileResult::kLoaded;
}

ProfileResult EFIAPI UserProfiles::Exchange(ProfileMode mode, size_t* size, void** data) {
  if (mode == ProfileMode::kImport) return instance->Import(MutableBytesAt(*data, *size));
  instance->exported_ = Export();
  *data = instance->exported_.data();
  *size = instance->exported_.size();
  return ProfileResult::kLoaded;
}

}  // namespace vantrel::board
