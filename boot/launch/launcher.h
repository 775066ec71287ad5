#pragma once

#include <span>

#include "boot/launch/launch_screen.h"
#include "boot/options/boot_entries.h"

namespace vantrel::boot {

// Starts what a boot option points to. Each launch returns only when it fails or the started program ends.
class Launcher {
 public:
  enum class Errors { kQuiet, kReported };

  Launcher(BootManager& boot, textui::TextUi& ui) : boot_(boot), screen_(ui) {}

  // `order` is the rest of the boot order from this option on; it ranks the legacy devices.
  EFI_STATUS LaunchBootOption(uint16_t number, std::span<const uint16_t> order = {});
  // A line of a boot menu, which numbers its lines in this order.
  EFI_STATUS LaunchBootEntry(size_t index, EntryOrder order);

  // These try each firmware volume, or each file system, until a start succeeds.
  EFI_STATUS LaunchFvFile(const EFI_GUID& file);
  EFI_STATUS LaunchFileOnFileSystems(TextView file);

  // Where every launch ends up.
  EFI_STATUS LaunchDevicePath(const DevicePath& path, Bytes load_options, Errors errors);

  // An entry of HOOK_AFTER_LEGACY_BOOT: the legacy BIOS takes the next device of the group with each call.
  void RetryLegacyBoot();

 private:
  EFI_STATUS LaunchAsCurrent(const BootOption& option);
  EFI_STATUS LaunchOnEach(const EFI_GUID& protocol, const DevicePath& file);

  EFI_STATUS LaunchDelegated(const DevicePath& path);
  EFI_STATUS LaunchLegacy(const DevicePath& path);
  EFI_STATUS LaunchImage(const DevicePath& path, Bytes load_options, Errors errors);

  // The image, or the first refusal of secure boot when no attempt loaded one.
  Result<EFI_HANDLE> Load(const DevicePath& option_path);
  Result<EFI_HANDLE> LoadAny(const DevicePath& option_path);
  Result<EFI_HANDLE> LoadOnEachVolume(const DevicePath& file);
  Result<EFI_HANDLE> LoadDefaultFile(const DevicePath& path);
  // Shows a refusal of secure boot, and keeps the first for the result of Load.
  Result<EFI_HANDLE> Reported(Result<EFI_HANDLE> image);
  void HandOverToLegacy();
  void HandOverToImage();

  BootManager& boot_;
  LaunchScreen screen_;
  EFI_STATUS refusal_ = EFI_SUCCESS;
};

}  // namespace vantrel::boot
