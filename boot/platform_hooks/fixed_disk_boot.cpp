#include "boot/platform_hooks/fixed_disk_boot.h"

#include "boot/launch/boot_events.h"
#include "boot/launch/boot_paths.h"
#include "platform/byte_reader.h"
#include "platform/file.h"
#include "platform/protocol.h"
#include "platform/protocols/boot_fallback_policy.h"
#include "platform/result.h"
#include "platform/uefi/block_io.h"

namespace vantrel::boot {
namespace {

std::optional<Text> FallbackFile() {
  const auto* board = LocateProtocol<BOOT_FALLBACK_POLICY_PROTOCOL>();
  if (!board) return std::nullopt;
  BOOT_FALLBACK_POLICY policy{};
  board->GetPolicy(&policy);
  if (policy.Enabled != BOOT_FALLBACK_POLICY::kEnabled || !board->IsFallbackDue()) return std::nullopt;
  const Text folder = ByteReader(BytesOf(policy.Folder)).FixedText(std::size(policy.Folder));
  return u"EFI\\" + folder + u"\\Boot\\bootmgfw.efi";
}

}  // namespace

void StartFixedDiskBootManager(EFI_HANDLE driver_image) {
  const auto file = FallbackFile();
  if (!file) return;
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    const auto* disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
    if (!disk || disk->Media->RemovableMedia || !File::OpenOnVolume(volume, *file)) continue;
    const auto image = LoadFileOn(driver_image, volume, *file);
    if (!image) continue;
    SignalProtocolEvent(BEFORE_IMAGE_START_GUID);
    IgnoreStatus(BootServices().StartImage(*image, nullptr, nullptr),
                 "an image that returns falls through to the next disk");
  }
}

}  // namespace vantrel::boot
