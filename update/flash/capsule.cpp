#include "update/flash/capsule.h"

#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/firmware.h"
#include "platform/protocols/flash_update.h"

namespace vantrel::update {
namespace {

std::optional<Bytes> UpdateIn(Bytes capsule, const EFI_GUID& wrapper) {
  // Every capsule starts with a GUID and the size of its header.
  if (ByteReader outer(capsule); outer.Guid() == wrapper) {
    outer.Seek(outer.U32());
    capsule = outer.Rest();
  }
  const auto header = ByteReader(capsule).Read<FW_UPDATE_HEADER>();
  if (EFI_GUID(header.Guid) != FW_UPDATE_HEADER::kGuid || header.TotalSize > capsule.size()) return std::nullopt;
  return capsule;
}

}  // namespace

std::optional<Bytes> FindFwUpdateCapsule() {
  const EFI_GUID wrapper = settings::kFwUpdCapGuid.ReadAs<EFI_GUID>().value_or(settings::FW_UPDATE_WRAPPER_GUID);
  const auto* next = static_cast<const uint8_t*>(FindConfigurationTable(EFI_HOB_LIST_GUID));
  while (next) {
    const auto header = ByteReader(BytesAt(next, sizeof(EFI_HOB_GENERIC_HEADER))).Read<EFI_HOB_GENERIC_HEADER>();
    if (header.HobType == EFI_HOB_TYPE_END_OF_HOB_LIST || header.HobLength < sizeof(header)) break;
    if (header.HobType == EFI_HOB_TYPE_UEFI_CAPSULE) {
      const auto hob = ByteReader(BytesAt(next, header.HobLength)).Read<EFI_HOB_UEFI_CAPSULE>();
      // NOLINTNEXTLINE(performance-no-int-to-ptr): memory is mapped one to one.
      if (auto found = UpdateIn(BytesAt(reinterpret_cast<void*>(hob.BaseAddress), hob.Length), wrapper)) return found;
    }
    next += header.HobLength;
  }
  return std::nullopt;
}

}  // namespace vantrel::update
