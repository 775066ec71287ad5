#include "board/user_profiles.h"

#include <algorithm>
#include <vector>

#include "board/main_forms_ids.h"
#include "platform/adapters/crc32.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/protocol.h"
#include "platform/protocols/setup_services.h"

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

// The callback has no `This`.
UserProfiles* instance = nullptr;

MutableBytes WorkingCopyOf(const char16_t* name, const EFI_GUID& guid) {
  auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  void* value = nullptr;
  size_t size = 0;
  if (!services || EFI_ERROR(services->FindCachedVariable(name, &guid, &value, &size))) return {};
  return MutableBytesAt(value, size);
}

// What a profile holds, in its order. The TPM's bytes tell of one machine's chip, and are left out.
std::vector<MutableBytes> Settings() {
  const MutableBytes setup = WorkingCopyOf(store::setup::kName, store::setup::kGuid);
  if (setup.size() < store::setup::kSize) return {};
  return {setup.first(store::setup::kTpmFamilyOffset), setup.subspan(store::setup::kTpmEnabledOffset + 1),
          WorkingCopyOf(store::overclocking::kName, store::overclocking::kGuid),
          WorkingCopyOf(store::lighting::kName, store::lighting::kGuid),
          WorkingCopyOf(store::fans::kName, store::fans::kGuid)};
}

PROFILE_HEADER HeaderFor(Bytes settings) {
  return {PROFILE_HEADER::kSignature, Crc32(ElementBytes(settings::kBoardModel)), settings::kFirmwareVersion,
          Crc32(settings)};
}

ByteVector Export() {
  ByteVector profile;
  for (const Bytes part : Settings()) profile.insert(profile.end(), part.begin(), part.end());
  if (profile.empty()) return {};
  const PROFILE_HEADER header = HeaderFor(profile);
  profile.insert(profile.begin(), BytesOf(header).begin(), BytesOf(header).end());
  return profile;
}

ProfileResult Import(Bytes profile) {
  ByteReader in(profile);
  const auto header = in.Read<PROFILE_HEADER>();
  Bytes settings = in.Rest();
  const PROFILE_HEADER own = HeaderFor(settings);
  if (!in.Ok() || header.Signature != own.Signature || header.SettingsCrc != own.SettingsCrc) {
    return ProfileResult::kDamaged;
  }
  if (header.ModelCrc != own.ModelCrc) return ProfileResult::kOtherPlatform;
  if (header.FirmwareVersion != own.FirmwareVersion || profile.size() != Export().size()) {
    return ProfileResult::kOtherVersion;
  }
  for (const MutableBytes part : Settings()) settings = settings.subspan(CopyBytes(part, settings));
  return ProfileResult::kLoaded;
}

}  // namespace

UserProfiles::UserProfiles() { instance = this; }

EFI_STATUS UserProfiles::Launch() {
  auto* services = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  return services ? services->LaunchUserProfileTool(reinterpret_cast<void*>(Exchange)) : EFI_NOT_FOUND;
}

ProfileResult EFIAPI UserProfiles::Exchange(ProfileMode mode, size_t* size, void** data) {
  if (mode == ProfileMode::kImport) return Import(MutableBytesAt(*data, *size));
  instance->exported_ = Export();
  *data = instance->exported_.data();
  *size = instance->exported_.size();
  return ProfileResult::kLoaded;
}

}  // namespace vantrel::board
