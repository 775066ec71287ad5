#pragma once

#include <array>

#include "platform/event.h"

namespace vantrel::textui {
struct TextUi;
}

namespace vantrel::boot {

// What a launch does to the screen: handing it over, taking it back, and telling of a refusal by secure boot.
class LaunchScreen {
 public:
  explicit LaunchScreen(textui::TextUi& ui) : ui_(ui) {}

  void EnterTextMode();
  // Back to the resolution of the logo, which the boot graphics table describes.
  void RestoreGraphicsMode();
  void TakeBack(EFI_STATUS image_status);

  // A shell wants a plain text console, and announces itself only by its protocols.
  void ArmShellNotifications();
  void CloseShellNotifications();

  // These show something only when secure boot was the cause.
  void ReportImageLoadError(EFI_STATUS status);
  void ReportLegacyBootError(EFI_STATUS status);

 private:
  void OnShellStarted();
  void ShowSecureBootViolation();

  textui::TextUi& ui_;
  std::array<Event, 2> shell_watches_;
};

}  // namespace vantrel::boot
