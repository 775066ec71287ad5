#pragma once

#include "platform/graphics/bitmap.h"

namespace vantrel::textui {

struct TextUi;

// What POST shows: the quiet-boot logo, or the text screen with the drivers' messages.
class PostScreen {
 public:
  explicit PostScreen(TextUi& ui) : ui_(ui) {}

  // The first entry of HOOK_DRIVER_ENTRY.
  void InitTextScreen();

  // Brings the screen up, asks for the passwords and starts watching the keys. Only the first call does anything.
  void InitPostScreen();
  bool started() const { return started_; }
  void LoadPostHotKeys();

  // Makes the text console the POST screen.
  void SwitchToPostScreen();
  // The first half of leaving the logo; SwitchToPostScreen is the second.
  void HideLogo();

  // Sets the text mode of the screen buffer's size, or else makes both 80 columns wide.
  EFI_STATUS SetTextModeToScreenSize();

  // A copy of the logo screen; empty when it is not shown.
  Bitmap SaveGraphicsScreen();
  // Brings back the copy, or without the logo the text screen.
  void RestoreGraphicsScreen(const Bitmap& copy);

  bool ShowsLogo() const;
  // Not zero from a quiet boot's start until the logo is left. By reference, because the delegate gets its address.
  uint8_t& quiet_boot_active() { return quiet_boot_active_; }

 private:
  void FitBufferToConsole();
  void ShowLogoScreen();
  void WipeGraphics();
  void ShowTextScreenUnlessLogo();
  // Returns the rows of text that it covers.
  int DrawHeaderImage();

  TextUi& ui_;
  bool started_ = false;
  uint8_t quiet_boot_active_ = 0;
};

}  // namespace vantrel::textui
