#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/protocols/post_services.h"
#include "platform/text.h"

namespace vantrel::textui {

struct TextUi;

struct ImagePosition {
  ImagePlacement placement;
  Point offset;
  // For an image that is larger than the screen.
  bool allow_mode_change = false;
};

// The pictures of the POST screen: the logo, other drivers' badges, the key prompt and the board's image.
class PostLogo {
 public:
  explicit PostLogo(TextUi& ui) : ui_(ui) {}

  // Entries of HOOK_POST_SCREEN_INIT. The last two act only on 4K screens, where the prompt's text would be tiny.
  void ShowPostLogo();
  void DrawSecondaryPostImage();
  void HideBoardImageOn4kScreen();

  // Shows another driver's picture, and returns the status of what that driver does next.
  EFI_STATUS DrawBootFlowImage();

  // Draws a BMP or JPEG file at its own size, if it fits, and returns that size.
  Result<Size> DrawLogoImage(Bytes file, const ImagePosition& position);
  // One line in the system font, on the logo screen.
  EFI_STATUS DrawText(const Text& text, const ImagePosition& position, EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                      EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);

  // The resolution in which the last image was drawn; a boot restores it.
  Size post_screen_resolution() const { return post_screen_resolution_; }

 private:
  // What the images of one logo screen have in common.
  struct LogoPass {
    // Without a logo file, badges are scaled.
    bool scaled = true;
    bool first_image = true;
    bool failed = false;
    Rect bounds;
  };

  void DrawOwnLogo(LogoPass& pass);
  void DrawBadges(LogoPass& pass);
  void DrawInPass(Bytes file, ImagePlacement placement, Point offset, LogoPass& pass);
  void DrawKeyPrompt();
  void DrawBoardImage(bool blacked_out);
  Result<Bitmap> Decode(Bytes file);
  // These return the part of the screen that they drew.
  Rect DrawScaled(const Bitmap& image, ImagePosition position);
  Rect DrawUnscaled(const Bitmap& image, const ImagePosition& position);
  Rect DrawImageClipped(std::span<const Pixel> pixels, Size size, const ImagePosition& position);
  bool Is4kScreen() const;

  TextUi& ui_;
  Size post_screen_resolution_;
};

}  // namespace vantrel::textui
