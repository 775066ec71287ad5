#include "update/flash/firmware_update.h"

#include <algorithm>

#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/event.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/flash_update.h"
#include "platform/result.h"
#include "platform/uefi/text_input.h"
#include "update/flash/image_driver.h"
#include "update/image/platform_decoders.h"

namespace vantrel::update {
namespace {

using Reason = UpdateFailure::Reason;

constexpr EFI_GUID kFlashDriverFile = MakeGuid("97AF1D95-203C-42DE-8D6B-D13EB7E5A55A");
constexpr size_t kLongestText = 255;
constexpr size_t kSettleMicroseconds = 500'000;
constexpr uint64_t kResetDelay = 5 * kTimerSecond;
// Nobody is meant to type it: the lock only has to last until the reset.
constexpr char16_t kUnlockText[] = u"UntilReset!";

std::string CopyOf(const char* text) {
  std::string copy;
  while (text && *text && copy.size() < kLongestText) copy += *text++;
  return copy;
}

// Null for a protocol that lacks what an update needs.
FLASH_UPDATE_PROTOCOL* LocateFlashProtocol() {
  auto* protocol = LocateProtocol<FLASH_UPDATE_PROTOCOL>();
  return protocol && protocol->Info && protocol->Info->Options && protocol->Info->Remaining ? protocol : nullptr;
}

// The file without its wrapper.
Result<Bytes> ImageIn(Bytes file) {
  const auto header = ByteReader(file).Read<FW_UPDATE_HEADER>();
  if (EFI_GUID(header.Guid) != FW_UPDATE_HEADER::kGuid) return file;
  if (header.TotalSize > file.size() || header.ImageOffset < sizeof(header) || header.ImageOffset > header.TotalSize) {
    return EFI_VOLUME_CORRUPTED;
  }
  return file.first(header.TotalSize).subspan(header.ImageOffset);
}

// Finds the image's flash driver, and pads the file so that a Check, which is told no size, stays within it.
Result<Buffer> PrepareImage(Buffer& file) {
  const auto image = ImageIn(file);
  if (!image) return image.status();
  // No signature covers what lies beyond the flash part's size, so no code is taken from there.
  const Bytes covered = image->first(std::min(image->size(), settings::kFlashPartSize));
  PlatformDecoders decoders;
  auto program = FindImageSection(covered, kFlashDriverFile, kPe32Section, decoders);
  if (program) RETURN_IF_ERROR(file.Resize(image->data() - file.data() + settings::kFlashPartSize));
  return program;
}

void EFIAPI NullFunction() {}

bool Accepts(FLASH_UPDATE_PROTOCOL& protocol, Bytes file) {
  *protocol.Info->Options = FLASH_UPDATE_PROTOCOL::kOptions;
  return protocol.Check(file.data(), NullFunction, FLASH_UPDATE_PROTOCOL::kMode, &protocol) == 0;
}

FirmwareDetails DetailsOf(const FLASH_UPDATE_INFO& info) {
  return {CopyOf(info.Model), CopyOf(info.MajorVersion) + CopyOf(info.MinorVersion), CopyOf(info.Date)};
}

void DiscardKeys(bool thoroughly) {
  if (auto* keyboard = SystemTable().ConIn)
    IgnoreStatus(keyboard->Reset(keyboard, thoroughly),
                 "keys left in a console that cannot be reset are read as typed");
}

// One call of Flash. Its progress callback has no context, hence the instance pointer.
class FlashRun {
 public:
  FlashRun(FLASH_UPDATE_PROTOCOL& protocol, UpdateUi& ui) : protocol_(protocol), ui_(ui) { instance_ = this; }

  bool Write(Bytes file) {
    // The console has no unlock call, so it is not locked yet: after a failure the keys have to work.
    DiscardKeys(false);
    ui_.ShowProgress(0, total_);
    *protocol_.Info->Options = FLASH_UPDATE_PROTOCOL::kOptions;
    const bool written = protocol_.Flash(file.data(), Report, FLASH_UPDATE_PROTOCOL::kMode) == 0;
    DiscardKeys(false);
    return written;
  }

 private:
  static void EFIAPI Report() {
    const uint32_t remaining = *instance_->protocol_.Info->Remaining;
    if (remaining <= instance_->total_) instance_->ui_.ShowProgress(instance_->total_ - remaining, instance_->total_);
  }

  static inline FlashRun* instance_ = nullptr;

  FLASH_UPDATE_PROTOCOL& protocol_;
  UpdateUi& ui_;
  const uint32_t total_ = *protocol_.Info->Remaining;
};

[[noreturn]] void ResetAfterFlash(UpdateUi& ui) {
  IgnoreStatus(BootServices().Stall(kSettleMicroseconds), "a wait that is cut short only resets sooner");
  Event timer;
  const auto reset = [] { ResetSystem(EfiResetCold); };
  // Without the timer, a box behind a locked keyboard could stay for ever.
  if (!EFI_ERROR(timer.StartTimer(TimerRelative, kResetDelay, reset, TPL_NOTIFY))) {
    if (auto* console = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>())
      IgnoreStatus(console->LockStdIn(console, kUnlockText),
                   "the timer resets the machine whether or not the keyboard could be locked");
    DiscardKeys(true);
    ui.ShowSuccess();
  }
  ResetSystem(EfiResetCold);
}

// Walks the file and has the resident protocol, then the image's own driver, check it. On success that driver stands in
// the resident protocol's place for as long as `driver` lives.
std::optional<Reason> Check(EFI_HANDLE driver_image, Buffer& file, ImageSource source, ImageDriver& driver) {
  const auto program = PrepareImage(file);
  Debug("update: find the flash driver: %r", program.status());
  if (!program) return Reason::kNotUefiImage;

  if (LocateProtocol<FLASH_UPDATE_PROTOCOL>() || source == ImageSource::kDownload) {
    auto* resident = LocateFlashProtocol();
    if (!resident || !Accepts(*resident, file)) return Reason::kNotProperImage;
  }

  const EFI_STATUS started = driver.Start(driver_image, *program);
  Debug("update: start the flash driver: %r", started);
  // Under secure boot these come from the platform, for a driver that no trusted key has signed.
  if (started == EFI_SECURITY_VIOLATION || started == EFI_ACCESS_DENIED) return Reason::kUntrustedDriver;
  if (EFI_ERROR(started)) return Reason::kNotUefiImage;
  auto* protocol = LocateFlashProtocol();
  if (!protocol || !Accepts(*protocol, file)) return Reason::kNotProperImage;
  return std::nullopt;
}

}  // namespace

UpdateFailure UpdateFirmware(EFI_HANDLE driver_image, Buffer file, ImageSource source, UpdateUi& ui) {
  // Checking pads the file.
  const size_t size = file.size();
  ImageDriver driver;
  if (const auto refused = Check(driver_image, file, source, driver)) return {*refused};
  auto* protocol = LocateFlashProtocol();
  const FirmwareDetails details = DetailsOf(*protocol->Info);
  ui.Checked(details, file.bytes().first(size), source);

  if (source != ImageSource::kCapsule && !ui.Confirm(details, source)) return {Reason::kDeclined};
  if (!FlashRun(*protocol, ui).Write(file)) return {Reason::kFlashFailed, CopyOf(protocol->Info->Error)};
  ResetAfterFlash(ui);
}

Result<FirmwareDetails> CheckDownload(EFI_HANDLE driver_image, Bytes file) {
  auto copy = Buffer::CopyOf(file);
  if (!copy) return copy.status();
  ImageDriver driver;
  if (Check(driver_image, *copy, ImageSource::kDownload, driver)) return EFI_SECURITY_VIOLATION;
  return DetailsOf(*LocateFlashProtocol()->Info);
}

std::optional<std::string> ResidentModel() {
  const auto* protocol = LocateFlashProtocol();
  return protocol ? std::optional(CopyOf(protocol->Info->Model)) : std::nullopt;
}

}  // namespace vantrel::update
