#include "boot/launch/launcher.h"

#include "boot/boot.h"
#include "boot/health/boot_device_repair.h"
#include "boot/launch/boot_events.h"
#include "boot/launch/boot_paths.h"
#include "boot/launch/usb_boot.h"
#include "boot/legacy/legacy_priorities.h"
#include "platform/debug.h"
#include "platform/protocols/delegated_boot.h"
#include "platform/result.h"
#include "platform/uefi/block_io.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/legacy_bios.h"
#include "platform/uefi/loaded_image.h"
#include "textui/text_ui.h"

namespace vantrel::boot {
namespace {

constexpr Variable kBootCurrent{u"BootCurrent", EFI_GLOBAL_VARIABLE, kVolatileRuntime};

constexpr uint32_t kReadyToBootCode = 0x03051001;
constexpr uint32_t kLoadErrorCode = 0x03051002;
constexpr uint32_t kImageErrorCode = 0x03051003;

// Images run at application level, whatever the level of whoever launches them.
class ApplicationPriority {
 public:
  ApplicationPriority() : previous_(BootServices().RaiseTPL(TPL_HIGH_LEVEL)) {
    BootServices().RestoreTPL(TPL_APPLICATION);
  }
  ApplicationPriority(const ApplicationPriority&) = delete;
  ApplicationPriority& operator=(const ApplicationPriority&) = delete;
  ~ApplicationPriority() {
    if (previous_ > TPL_APPLICATION) BootServices().RaiseTPL(previous_);
  }

 private:
  EFI_TPL previous_;
};

// The read makes a drive notice that its medium was changed.
void ProbeMedium(EFI_HANDLE volume) {
  auto* disk = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(volume);
  if (!disk) return;
  if (auto block = Buffer::Allocate(disk->Media->BlockSize)) {
    IgnoreStatus(disk->ReadBlocks(disk, disk->Media->MediaId, 0, block->size(), block->data()),
                 "the read is only there to make the drive look at its medium");
  }
}

bool IsDelegated(const engine::Engine& engine) { return engine.state.post_request == engine::BootFlow::kDelegatedBoot; }

}  // namespace

EFI_STATUS Launcher::LaunchBootOption(uint16_t number, std::span<const uint16_t> order) {
  const BootOption* option = boot_.options.FindBootOption(number);
  if (!option) return EFI_NOT_FOUND;
  if (!IsDelegated(boot_.engine)) PrepareLegacyBootOrder(boot_.options.boot_list(), *option, order);
  return LaunchAsCurrent(*option);
}

EFI_STATUS Launcher::LaunchBootEntry(size_t index, EntryOrder order) {
  boot_.engine.hooks.RunHook(engine::HOOK_BEFORE_BOOT_OPTION);
  const OptionList& options = boot_.options.boot_list();
  if (options.empty()) return EFI_NOT_FOUND;
  const auto entry = FindBootEntry(boot_, index, order);
  if (!entry) return EFI_OUT_OF_RESOURCES;
  if (entry->option->legacy() && EFI_ERROR(PromoteLegacyDevice(options, *entry->option, entry->device))) {
    return EFI_UNSUPPORTED;
  }
  InstalledProtocol marker;
  IgnoreStatus(marker.Install(nullptr, BOOT_ENTRY_LAUNCH_MARKER, nullptr),
               "without the marker the launch goes on unmarked");
  return LaunchAsCurrent(*entry->option);
}

EFI_STATUS Launcher::LaunchAsCurrent(const BootOption& option) {
  // The started program may enter setup, where the option can be deleted.
  const uint16_t number = option.number;
  const DevicePath path = option.path;
  const ByteVector load_options = option.load_options;

  IgnoreStatus(kBootCurrent.WriteAs(number), "the option starts whether or not BootCurrent could be stored");
  const EFI_STATUS status = LaunchDevicePath(path, load_options, Errors::kReported);
  IgnoreStatus(kBootCurrent.Delete(), "a BootCurrent that cannot be deleted names the last option started");
  Debug("setup: Boot%04X: %r", number, status);
  return status;
}

EFI_STATUS Launcher::LaunchFvFile(const EFI_GUID& file) {
  return LaunchOnEach(EFI_FIRMWARE_VOLUME2_PROTOCOL::kGuid,
                      DevicePath().Append(DeviceNodeKind::kFirmwareFile, BytesOf(file)));
}

EFI_STATUS Launcher::LaunchFileOnFileSystems(TextView file) {
  return LaunchOnEach(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, DevicePath().AppendFile(file));
}

EFI_STATUS Launcher::LaunchOnEach(const EFI_GUID& protocol, const DevicePath& file) {
  EFI_STATUS status = EFI_UNSUPPORTED;
  for (size_t position = 0; EFI_ERROR(status); ++position) {
    // Listed anew each time: a program that has run may have connected or removed devices.
    const auto handles = LocateHandles(protocol);
    if (position >= handles.size()) break;
    if (auto path = DevicePath::OfHandle(handles[position])) {
      status = LaunchDevicePath(path->Append(file), {}, Errors::kQuiet);
    }
  }
  return status;
}

EFI_STATUS Launcher::LaunchDevicePath(const DevicePath& path, Bytes load_options, Errors errors) {
  engine::PostStatus& post_status = boot_.engine.state.post.Status;
  const bool delegated = IsDelegated(boot_.engine);
  const engine::PostStatus earlier = std::exchange(post_status, engine::PostStatus::kBooting);
  if (const EFI_STATUS status = SignalEventGroup(EFI_EVENT_GROUP_READY_TO_BOOT); EFI_ERROR(status)) {
    post_status = earlier;
    return status;
  }
  ReportProgress(kReadyToBootCode);
  boot_.drives.FreezeHddSecurity();
  if (delegated) return LaunchDelegated(path);

  boot_.text_ui.screen.Resize(textui::ScreenBuffer::kLargest);
  const bool legacy = IsLegacyPath(path);
  const EFI_STATUS status = legacy ? LaunchLegacy(path) : LaunchImage(path, load_options, errors);
  post_status = earlier;
  if (legacy) SignalProtocolEvent(AFTER_BOOT_ATTEMPT_GUID);
  return status;
}

EFI_STATUS Launcher::LaunchDelegated(const DevicePath& path) {
  if (IsLegacyPath(path)) {
    HandOverToLegacy();
  } else {
    HandOverToImage();
  }
  const auto* delegate = LocateProtocol<DELEGATED_BOOT_PROTOCOL>();
  const EFI_STATUS status = delegate ? delegate->Boot() : EFI_UNSUPPORTED;
  SignalProtocolEvent(AFTER_BOOT_ATTEMPT_GUID);
  return status;
}

EFI_STATUS Launcher::LaunchLegacy(const DevicePath& path) {
  screen_.EnterTextMode();
  HandOverToLegacy();
  auto* bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  const EFI_STATUS status = bios ? bios->LegacyBoot(bios, path.get(), 0, nullptr) : EFI_NOT_FOUND;
  screen_.ReportLegacyBootError(status);
  boot_.engine.hooks.RunHook(engine::HOOK_AFTER_LEGACY_BOOT);
  return status;
}

void Launcher::RetryLegacyBoot() {
  auto* bios = LocateProtocol<EFI_LEGACY_BIOS_PROTOCOL>();
  uint16_t channel_count = 0;
  HDD_INFO* channels = nullptr;
  uint16_t device_count = 0;
  BBS_TABLE* devices = nullptr;
  if (!bios || EFI_ERROR(bios->GetBbsInfo(bios, &channel_count, &channels, &device_count, &devices))) return;

  const auto number = kBootCurrent.ReadAs<uint16_t>();
  const BootOption* option = number ? boot_.options.FindBootOption(*number) : nullptr;
  if (!option || !option->legacy()) return;
  for (size_t i = 1; i < option->legacy_devices.size(); ++i)
    IgnoreStatus(bios->LegacyBoot(bios, option->path.get(), 0, nullptr),
                 "a legacy boot that returns goes on to the group's next device");
}

EFI_STATUS Launcher::LaunchImage(const DevicePath& path, Bytes load_options, Errors errors) {
  const ApplicationPriority priority;
  const auto image = Load(path);
  if (!image) {
    if (errors == Errors::kReported) ReportError(kLoadErrorCode);
    return image.status();
  }

  if (auto* console = SystemTable().ConOut)
    IgnoreStatus(console->EnableCursor(console, false), "a console that refuses its cursor still takes the text");
  if (auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(*image)) {
    loaded->LoadOptions = load_options.empty() ? nullptr : const_cast<uint8_t*>(load_options.data());
    loaded->LoadOptionsSize = static_cast<uint32_t>(load_options.size());
  }
  HandOverToImage();
  const EFI_STATUS status = BootServices().StartImage(*image, nullptr, nullptr);

  screen_.CloseShellNotifications();
  boot_.engine.hooks.RunHook(engine::HOOK_AFTER_EFI_BOOT);
  SignalProtocolEvent(AFTER_BOOT_ATTEMPT_GUID);
  if (EFI_ERROR(status) && errors == Errors::kReported) ReportError(kImageErrorCode);
  screen_.TakeBack(status);
  return status;
}

Result<EFI_HANDLE> Launcher::Load(const DevicePath& option_path) {
  refusal_ = EFI_SUCCESS;
  auto image = LoadAny(option_path);
  // The later attempts that find nothing would hide why the image did not start.
  if (!image && EFI_ERROR(refusal_)) return refusal_;
  return image;
}

Result<EFI_HANDLE> Launcher::LoadAny(const DevicePath& option_path) {
  const auto path = ResolveBootPath(option_path);
  if (!path) return path.status();
  if (auto image = Reported(LoadBootImage(boot_.engine.image, *path))) return image;
  if (!EFI_ERROR(RepairBootDeviceHealth(*path))) {
    if (auto image = Reported(LoadBootImage(boot_.engine.image, *path))) return image;
  }
  return IsFilePathAlone(*path) ? LoadOnEachVolume(*path) : LoadDefaultFile(*path);
}

Result<EFI_HANDLE> Launcher::LoadOnEachVolume(const DevicePath& file) {
  Result<EFI_HANDLE> image = EFI_NOT_FOUND;
  for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
    image = Reported(LoadPathOn(boot_.engine.image, volume, file));
    if (image) break;
  }
  return image;
}

// For a path that names a device and no file: the device's own file system, or those on its partitions.
Result<EFI_HANDLE> Launcher::LoadDefaultFile(const DevicePath& path) {
  std::vector<EFI_HANDLE> volumes;
  if (EFI_HANDLE usb = LoadUsbClassBootOption(boot_.engine.image, path)) {
    volumes.push_back(usb);
  } else if (const auto device = LocateDevicePath(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid, path)) {
    if (device->remaining.empty()) volumes.push_back(device->handle);
  } else {
    volumes = ListVolumesUnder(path);
  }
  Result<EFI_HANDLE> image = EFI_NOT_FOUND;
  for (EFI_HANDLE volume : volumes) {
    ProbeMedium(volume);
    image = Reported(LoadFileOn(boot_.engine.image, volume, kDefaultBootFile));
    if (image) break;
  }
  return image;
}

Result<EFI_HANDLE> Launcher::Reported(Result<EFI_HANDLE> image) {
  if (image) return image;
  const EFI_STATUS status = image.status();
  if ((status == EFI_SECURITY_VIOLATION || status == EFI_ACCESS_DENIED) && !EFI_ERROR(refusal_)) refusal_ = status;
  screen_.ReportImageLoadError(status);
  return image;
}

void Launcher::HandOverToLegacy() {
  boot_.engine.hooks.RunHook(engine::HOOK_BEFORE_LEGACY_BOOT);
  boot_.text_ui.boot_graphics.RemoveBootGraphicsTable();
}

void Launcher::HandOverToImage() {
  boot_.engine.hooks.RunHook(engine::HOOK_BEFORE_EFI_BOOT, [this] { boot_.text_ui.keys.StopPostTimer(); });
  screen_.CloseShellNotifications();
  screen_.RestoreGraphicsMode();
  SignalProtocolEvent(BEFORE_IMAGE_START_GUID);
  screen_.ArmShellNotifications();
}

}  // namespace vantrel::boot
