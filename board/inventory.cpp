#include "board/inventory.h"

#include "board/board.h"
#include "board/main_forms_ids.h"
#include "platform/board_settings.h"
#include "platform/protocols/setup_services.h"
#include "platform/result.h"
#include "platform/uefi/disk_info.h"

namespace vantrel::board {
namespace {

constexpr uint32_t kExtendedFeaturesLeaf = 0x80000001;
constexpr uint32_t kProcessorSignature = 0x800F11;
constexpr uint32_t kProcessorPackage = settings::kProcessorPackage << 28;
// Device 1, function 3.
constexpr uint8_t kChipsetBridge = 7;
constexpr uint8_t kChipsetRootPort[] = {3, 1};
constexpr uint8_t kChipsetSata[] = {1, 0};
constexpr PROCESSOR_NAME_RECORD kProcessor{.Name = "Corvan Meridian 8-Core Processor"};

EFI_STATUS EFIAPI GetProcessor(PROCESSOR_NAME_PROTOCOL*, size_t, const PROCESSOR_NAME_RECORD** record) {
  *record = &kProcessor;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetModule(uint8_t slot, MEMORY_MODULE_RECORD* module) {
  if (slot % 2 == 0) return EFI_NOT_FOUND;
  *module = {u"Larch", 16384, 2666};
  return EFI_SUCCESS;
}

// The modules have one profile. Choosing it is the same as choosing it on the tuning form.
enum Tuner : uint8_t { kAuto = 0, kByProfile = 2 };

uint8_t* EditedTuner() {
  constexpr size_t kOffset = main_forms::store::overclocking::kOverclockTunerOffset;
  const auto* setup = LocateProtocol<SETUP_SERVICES_PROTOCOL>();
  const Variable& store = settings::kOverclocking;
  void* value = nullptr;
  size_t size = 0;
  if (!setup || EFI_ERROR(setup->FindCachedVariable(store.name, &store.guid, &value, &size)) || size <= kOffset)
    return nullptr;
  return static_cast<uint8_t*>(value) + kOffset;
}

uint8_t EFIAPI GetProfileSupport() { return 1; }

uint8_t EFIAPI GetCurrentProfile() {
  const uint8_t* tuner = EditedTuner();
  return tuner && *tuner == kByProfile ? 0 : MEMORY_PROFILE_PROTOCOL::kNoProfile;
}

EFI_STATUS EFIAPI SelectProfile(uint8_t index) {
  uint8_t* tuner = EditedTuner();
  if (!tuner) return EFI_NOT_READY;
  if (index == 0 || *tuner == kByProfile) *tuner = index == 0 ? kByProfile : kAuto;
  return EFI_SUCCESS;
}

const char16_t* EFIAPI GetProfileName() { return u"DDR4-3600 16-19-19-39"; }

}  // namespace

Inventory::Inventory(Board& board) {
  name_ = {GetProcessor};
  modules_ = {GetModule};
  profiles_ = {GetProfileSupport, GetCurrentProfile, SelectProfile, GetProfileName};
  link_ = {kChipsetBridge};
  Install(clocks_);
  Install(name_);
  Install(modules_);
  Install(profiles_);
  Install(link_);
  board.hardware().ClaimCpuid(kExtendedFeaturesLeaf, kExtendedFeaturesLeaf, [](uint32_t, uint32_t) {
    return CPUID_RESULT{kProcessorSignature, kProcessorPackage};
  });
  IgnoreStatus(setup_started_.WatchProtocol(SETUP_SERVICES_PROTOCOL::kGuid, [this] { ShowDrivesOnChipset(); }),
               "without the watch the board goes on as if the protocol never came");
}

// The machine's drives hang from a controller that a real board does not have. For setup's list of ports, each gets a
// second handle behind the chipset's.
void Inventory::ShowDrivesOnChipset() {
  setup_started_.Close();
  for (EFI_HANDLE drive : LocateHandles(EFI_DISK_INFO_PROTOCOL::kGuid)) {
    const DevicePath real = DevicePath::OfHandle(drive).value_or({});
    const auto port = real.Find(DeviceNodeKind::kSata);
    if (!port) continue;
    DevicePath& path = drive_paths_.emplace_back();
    path.Append(DeviceNodeKind::kPci, kChipsetRootPort)
        .Append(DeviceNodeKind::kPci, kChipsetSata)
        .Append(port->kind, port->data());
    Install(*path.get());
    EFI_HANDLE handle = installed_.back().handle();
    if (handle)
      IgnoreStatus(
          installed_.emplace_back().Install(handle, HandleProtocol<EFI_DISK_INFO_PROTOCOL>(drive)),
          "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  }
}

}  // namespace vantrel::board
