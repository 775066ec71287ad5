#include "boot/platform_hooks/legacy_tables.h"

#include "boot/platform_hooks/csm_settings.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/legacy_table_copy.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::boot {
namespace {

constexpr EFI_GUID kAcpi20Table = MakeGuid("8868E871-E4F1-11D3-BC22-0080C73C8881");
constexpr EFI_GUID kAcpi10Table = MakeGuid("EB9D2D30-2D88-11D3-9A16-0090273FC14D");
constexpr EFI_GUID kSmbiosTable = MakeGuid("EB9D2D31-2D88-11D3-9A16-0090273FC14D");
constexpr Variable kExitFlag{u"Exitflag", LEGACY_TABLE_COPY_PROTOCOL::kGuid};

constexpr size_t kParagraph = 16;
constexpr size_t kRsdpSize = 36;
constexpr size_t kSmbiosEntrySize = 31;
constexpr char kCompatibilitySignature[] = "IFE$";

// AMD's system configuration register, and the bits that let the fixed-range MTRRs send accesses to DRAM.
constexpr uint32_t kSysCfg = 0xC0010010;
constexpr uint64_t kFixedDramEnables = 1 << 18 | 1 << 19;
// Those of F0000, F8000, E0000 and E8000.
constexpr uint32_t kFixedRangeMtrrs[] = {0x26E, 0x26F, 0x26C, 0x26D};
constexpr uint64_t kUncachedDram = 0x1818181818181818;

}  // namespace

EFI_STATUS LegacyTables::CopyTablesToLegacyRegion() {
  const void* rsdp = FindConfigurationTable(kAcpi20Table);
  if (!rsdp) rsdp = FindConfigurationTable(kAcpi10Table);
  if (!rsdp) return EFI_NOT_FOUND;
  const auto* region = LocateProtocol<LEGACY_TABLE_COPY_PROTOCOL>();
  if (!region) return EFI_NOT_FOUND;
  if (kExitFlag.Exists()) return EFI_SUCCESS;

  EFI_PHYSICAL_ADDRESS copy = 0;
  if (!EFI_ERROR(region->Copy(rsdp, kParagraph, kRsdpSize, &copy))) rsdp_copy_ = copy;
  IgnoreStatus(region->Copy(kCompatibilitySignature, kParagraph, sizeof(kCompatibilitySignature), nullptr),
               "a legacy program that misses the signature finds no compatibility table, as on a board without one");
  if (const void* smbios = FindConfigurationTable(kSmbiosTable)) {
    IgnoreStatus(region->Copy(smbios, kParagraph, kSmbiosEntrySize, nullptr),
                 "a legacy program that misses the copy finds no SMBIOS table, as on a board without one");
  }
  return EFI_SUCCESS;
}

void LegacyTables::ClearLegacyRsdpCopy() {
  if (rsdp_copy_ == 0 || ReadStoredCsmState() != CsmState::kOn) return;
  // No notification may run under the changed memory types.
  const RaisedPriority alone(TPL_HIGH_LEVEL);
  SetLegacyRegionWritable(true);
  for (size_t i = 0; i < kRsdpSize; ++i) hardware::WriteMemory<uint8_t>(rsdp_copy_ + i, 0);
  SetLegacyRegionWritable(false);
}

void LegacyTables::SetLegacyRegionWritable(bool writable) {
  const uint64_t configuration = hardware::ReadMsr(kSysCfg);
  hardware::WriteMsr(kSysCfg, configuration | kFixedDramEnables);
  for (size_t i = 0; i < saved_memory_types_.size(); ++i) {
    if (writable) saved_memory_types_[i] = hardware::ReadMsr(kFixedRangeMtrrs[i]);
    hardware::WriteMsr(kFixedRangeMtrrs[i], writable ? kUncachedDram : saved_memory_types_[i]);
  }
  hardware::WriteMsr(kSysCfg, configuration);
}

}  // namespace vantrel::boot
