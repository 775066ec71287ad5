#include "textui/post/post_logo.h"

#include <algorithm>

#include "engine/strings/render_string.h"
#include "platform/board_items.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/firmware_file.h"
#include "platform/graphics/bmp_decoder.h"
#include "platform/graphics/bmp_encoder.h"
#include "platform/graphics/image_decoder.h"
#include "platform/password_record.h"
#include "platform/protocols/boot_flow_image.h"
#include "platform/protocols/oem_badging.h"
#include "platform/result.h"
#include "resources/string_ids.h"
#include "textui/post/logo_layout.h"
#include "textui/post/native_mode.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

constexpr Size k4kScreen = {3840, 2160};
constexpr size_t kPromptAboveBottom = 60;
constexpr EFI_GRAPHICS_OUTPUT_BLT_PIXEL kPromptColor = {0x98, 0x98, 0x98};

bool FitsOn(Size screen, const Bitmap& image) { return Rect::At({}, screen).Contains(image.Bounds()); }

// Of a BMP file that comes without a size: as much as its header claims.
Bytes BmpFileAt(const uint8_t* start) {
  if (!start || !LooksLikeBmp(BytesAt(start, sizeof(BMP_IMAGE_HEADER::Signature)))) return {};
  return BytesAt(start, ByteReader(BytesAt(start, sizeof(BMP_IMAGE_HEADER))).Read<BMP_IMAGE_HEADER>().FileSize);
}

}  // namespace

void PostLogo::ShowPostLogo() {
  LogoPass pass;
  DrawOwnLogo(pass);
  DrawBadges(pass);
  if (!pass.failed) {
    if (pass.scaled) ui_.boot_graphics.PublishBootGraphicsTable(ui_.graphics.Read(pass.bounds), pass.bounds.Origin());
    DrawKeyPrompt();
  }
  post_screen_resolution_ = ui_.graphics.GetGraphicsResolution();
}

void PostLogo::DrawOwnLogo(LogoPass& pass) {
  const auto file = ReadRawSectionFromFv(settings::LOGO_FILE_GUID);
  if (!file) return;
  pass.scaled = ReadStoredQuietBoot() == QuietBootMode::kScaledLogo;
  if (pass.scaled) SetNativeGraphicsMode(ui_.graphics);
  DrawInPass(*file, pass.scaled ? ImagePlacement::kCenterTop : ImagePlacement::kCenter, {}, pass);
}

void PostLogo::DrawBadges(LogoPass& pass) {
  for (auto* badging : LocateProtocols<EFI_OEM_BADGING_PROTOCOL>()) {
    for (uint32_t next = 0;; ++next) {
      uint32_t instance = next;
      uint32_t format = 0;
      uint8_t* data = nullptr;
      size_t size = 0;
      ImagePlacement placement{};
      size_t x = 0;
      size_t y = 0;
      if (EFI_ERROR(badging->GetImage(badging, &instance, &format, &data, &size, &placement, &x, &y))) break;
      const PoolPtr<uint8_t> owner(data);
      DrawInPass(BytesAt(data, data ? size : 0), placement, ToOffset(x, y), pass);
    }
  }
}

void PostLogo::DrawInPass(Bytes file, ImagePlacement placement, Point offset, LogoPass& pass) {
  // A later change of mode would wipe the earlier images.
  const ImagePosition position = {placement, offset, std::exchange(pass.first_image, false)};
  const auto image = Decode(file);
  pass.failed |= !image;
  if (!image) return;
  pass.bounds = pass.bounds.Union(pass.scaled ? DrawScaled(*image, position) : DrawUnscaled(*image, position));
}

void PostLogo::DrawKeyPrompt() {
  const auto items = kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>();
  if (Is4kScreen() || !items || items->ShowKeyPrompt == 0) return;
  IgnoreStatus(ui_.services.table().PostDrawText(ui_.engine.strings.OwnString(strings::kPostKeyPrompt).c_str(), 0,
                                                 kPromptAboveBottom, ImagePlacement::kCenterBottom, kPromptColor, {}),
               "the keys work whether or not their prompt is shown");
}

void PostLogo::DrawSecondaryPostImage() { DrawBoardImage(false); }

void PostLogo::HideBoardImageOn4kScreen() {
  const auto items = kBoardItemControl.ReadAs<BOARD_ITEM_CONTROL>();
  if (items && items->ShowKeyPrompt == 0) DrawBoardImage(true);
}

void PostLogo::DrawBoardImage(bool blacked_out) {
  if (!Is4kScreen()) return;
  const auto file = ReadRawSectionFromFv(settings::BOARD_IMAGE_FILE_GUID);
  if (!file) return;
  auto image = Decode(*file);
  if (!image) return;
  if (blacked_out) std::ranges::fill(image->Samples(), kBlack.argb);
  DrawUnscaled(*image, {.placement = ImagePlacement::kCenterBottom, .allow_mode_change = true});
}

EFI_STATUS PostLogo::DrawBootFlowImage() {
  const auto* source = LocateProtocol<BOOT_FLOW_IMAGE_PROTOCOL>();
  if (!source) return EFI_NOT_FOUND;
  size_t x = 0;
  size_t y = 0;
  const uint8_t* file = nullptr;
  if (!EFI_ERROR(source->GetImage(&x, &y, &file))) {
    if (const auto image = ConvertBmpToBlt(BmpFileAt(file))) {
      DrawImageClipped(image->Samples(), image->GetSize(), {ImagePlacement::kCustom, ToOffset(x, y)});
    }
  }
  return source->Run();
}

Result<Size> PostLogo::DrawLogoImage(Bytes file, const ImagePosition& position) {
  const auto image = Decode(file);
  if (!image) return image.status();
  DrawUnscaled(*image, position);
  return image->GetSize();
}

EFI_STATUS PostLogo::DrawText(const Text& text, const ImagePosition& position, EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                              EFI_GRAPHICS_OUTPUT_BLT_PIXEL background) {
  ui_.graphics.LocateGraphicsOutput();
  if (EFI_ERROR(ui_.engine.hii.LocateHiiProtocols()) || !ui_.post_screen.ShowsLogo()) return EFI_UNSUPPORTED;
  if (ui_.graphics.GetGraphicsResolution().IsEmpty()) return EFI_UNSUPPORTED;
  if (text.empty()) return EFI_SUCCESS;

  const auto line = engine::RenderHiiString(ui_.engine.hii, text, foreground, background);
  if (!line) return line.status();
  const Size size = {static_cast<int>(line->width), static_cast<int>(std::min<size_t>(line->height, EFI_GLYPH_HEIGHT))};
  DrawImageClipped({reinterpret_cast<const Pixel*>(line->pixels()), line->width * line->height}, size, position);
  return EFI_SUCCESS;
}

Result<Bitmap> PostLogo::Decode(Bytes file) {
  ui_.graphics.LocateGraphicsOutput();
  if (!ui_.graphics.output()) return EFI_UNSUPPORTED;
  auto image = DecodeLogo(file);
  if (image && image->IsEmpty()) return EFI_UNSUPPORTED;
  return image;
}

Rect PostLogo::DrawScaled(const Bitmap& image, ImagePosition position) {
  const Size screen = post_screen_resolution_ = ui_.graphics.GetGraphicsResolution();
  const auto scaled = ScaleImageBilinear(image, ScaledLogoSize(image.GetSize(), screen));
  const Bitmap& shown = scaled ? *scaled : image;
  if (position.placement == ImagePlacement::kCenterTop) {
    position.offset.y = GoldenSectionTop(shown.Height(), screen.height);
  }
  return DrawImageClipped(shown.Samples(), shown.GetSize(), position);
}

Rect PostLogo::DrawUnscaled(const Bitmap& image, const ImagePosition& position) {
  if (position.allow_mode_change && !FitsOn(ui_.graphics.GetGraphicsResolution(), image)) {
    ui_.graphics.SetClosestGraphicsMode(image.GetSize());
  }
  post_screen_resolution_ = ui_.graphics.GetGraphicsResolution();
  if (!FitsOn(post_screen_resolution_, image)) return {};
  return DrawImageClipped(image.Samples(), image.GetSize(), position);
}

Rect PostLogo::DrawImageClipped(std::span<const Pixel> pixels, Size size, const ImagePosition& position) {
  const Point origin = PlaceImage(size, ui_.graphics.GetGraphicsResolution(), position.placement, position.offset);
  return ui_.graphics.Draw(pixels, Rect::At(origin, size));
}

bool PostLogo::Is4kScreen() const {
  const Size screen = ui_.graphics.GetGraphicsResolution();
  return screen.width >= k4kScreen.width || screen.height >= k4kScreen.height;
}

}  // namespace vantrel::textui
