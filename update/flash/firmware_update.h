#pragma once

#include <string>

#include "platform/buffer.h"
#include "platform/uefi/base.h"

namespace vantrel::update {

enum class ImageSource { kDrive, kCapsule, kDownload };

struct FirmwareDetails {
  std::string model;
  std::string version;
  std::string date;
};

// The user's part in an update.
class UpdateUi {
 public:
  virtual ~UpdateUi() = default;

  // Once the image has passed both checks, with the file as it came.
  virtual void Checked(const FirmwareDetails& /*details*/, Bytes /*file*/, ImageSource /*source*/) {}
  // Not asked for a capsule.
  virtual bool Confirm(const FirmwareDetails& details, ImageSource source) = 0;
  // Called before and while the flash part is written. It draws, and must take no input.
  virtual void ShowProgress(uint32_t done, uint32_t total) = 0;
  // The machine resets when this returns, or after five seconds.
  virtual void ShowSuccess() = 0;
};

// Why the machine is still running. Only kFlashFailed has touched the flash part. kUntrustedDriver: the platform's
// security policy would not load or start the image's flash driver, which says nothing about the image itself.
struct UpdateFailure {
  enum class Reason { kNotUefiImage, kUntrustedDriver, kNotProperImage, kDeclined, kFlashFailed };

  Reason reason;
  // The flash driver's words for kFlashFailed.
  std::string message;
};

// Checks the file, asks, flashes and resets. No code of the image runs before the resident flash protocol has accepted
// it; with none resident a download is refused. When this returns, the resident protocol is in its place again.
UpdateFailure UpdateFirmware(EFI_HANDLE driver_image, Buffer file, ImageSource source, UpdateUi& ui);

// The checks of UpdateFirmware for a downloaded file, without flashing: the image's details, or
// EFI_SECURITY_VIOLATION when a check refuses it. The resident protocol is in its place again when this returns.
Result<FirmwareDetails> CheckDownload(EFI_HANDLE driver_image, Bytes file);

// As the resident flash protocol names it; nothing when there is none.
std::optional<std::string> ResidentModel();

}  // namespace vantrel::update
