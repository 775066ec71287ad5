#include "boot/legacy/bbs_table.h"

#include "platform/protocol.h"

namespace vantrel::boot {

Result<BbsInfo> GetBbsInfo() {
  auto* bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  if (!bios) return EFI_NOT_FOUND;
  uint16_t channel_count = 0;
  uint16_t device_count = 0;
  HDD_INFO* channels = nullptr;
  BBS_TABLE* devices = nullptr;
  RETURN_IF_ERROR(bios->GetBbsInfo(bios, &channel_count, &channels, &device_count, &devices));
  return BbsInfo{{devices, devices ? device_count : 0U}, {channels, channels ? channel_count : 0U}};
}

}  // namespace vantrel::boot
