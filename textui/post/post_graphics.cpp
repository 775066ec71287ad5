#include "textui/post/post_graphics.h"

#include <cstdlib>
#include <optional>

#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/device_path.h"

namespace vantrel::textui {
namespace {

Size SizeOf(const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& info) {
  return {static_cast<int>(info.HorizontalResolution), static_cast<int>(info.VerticalResolution)};
}

// Blt has one buffer argument for reading and for writing.
EFI_GRAPHICS_OUTPUT_BLT_PIXEL* BltBuffer(const Pixel* pixels) {
  return reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<Pixel*>(pixels));
}

}  // namespace

std::vector<GraphicsMode> ListGraphicsModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& output) {
  std::vector<GraphicsMode> modes;
  for (uint32_t number = 0; number < output.Mode->MaxMode; ++number) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* info = nullptr;
    if (EFI_ERROR(output.QueryMode(&output, number, &size, &info))) continue;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> owner(info);
    modes.push_back({number, SizeOf(*info)});
  }
  return modes;
}

std::vector<EFI_HANDLE> LocateDisplays() {
  auto handles = LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid);
  std::erase_if(handles, [](EFI_HANDLE handle) { return !HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle); });
  return handles;
}

void PostGraphics::LocateGraphicsOutput() {
  const auto displays = LocateDisplays();
  output_ = displays.empty() ? nullptr : HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(displays.back());
}

Size PostGraphics::GetGraphicsResolution() const {
  return output_ && output_->Mode->Info ? SizeOf(*output_->Mode->Info) : Size{};
}

void PostGraphics::SetConsoleMode(EFI_CONSOLE_CONTROL_SCREEN_MODE mode) {
  if (console_control_)
    IgnoreStatus(console_control_->SetMode(console_control_, mode),
                 "a console without that mode stays in the one it has");
}

void PostGraphics::SetClosestGraphicsMode(Size size) {
  if (!output_) return;
  const auto distance = [size](const GraphicsMode& mode) {
    return std::abs(mode.size.width - size.width) + std::abs(mode.size.height - size.height);
  };
  std::optional<GraphicsMode> closest;
  for (const GraphicsMode& mode : ListGraphicsModes(*output_)) {
    if (!closest || distance(mode) <= distance(*closest)) closest = mode;
  }
  if (closest)
    IgnoreStatus(output_->SetMode(output_, closest->number), "a mode that the output refuses leaves the one it has");
}

void PostGraphics::ClearGraphicsScreen() { Fill(Bounds(), kBlack); }

void PostGraphics::Fill(const Rect& area, Color color) {
  const Rect visible = area.Intersection(Bounds());
  if (visible.IsEmpty()) return;
  const Pixel pixel = color.WithAlpha(0).argb;
  IgnoreStatus(output_->Blt(output_, BltBuffer(&pixel), EfiBltVideoFill, 0, 0, visible.x, visible.y, visible.width,
                            visible.height, 0),
               "a fill that the output refuses leaves the screen as it was");
}

Rect PostGraphics::Draw(std::span<const Pixel> pixels, const Rect& area) {
  const Rect visible = area.Intersection(Bounds());
  if (visible.IsEmpty() || pixels.size() < static_cast<size_t>(area.width) * area.height) return {};
  IgnoreStatus(
      output_->Blt(output_, BltBuffer(pixels.data()), EfiBltBufferToVideo, visible.x - area.x, visible.y - area.y,
                   visible.x, visible.y, visible.width, visible.height, area.width * sizeof(Pixel)),
      "a picture that the output refuses leaves the screen as it was");
  return visible;
}

Bitmap PostGraphics::Read(const Rect& area) {
  if (area.IsEmpty() || !Bounds().Contains(area)) return {};
  auto copy = Bitmap::Create(area.GetSize());
  if (!copy) return {};
  const EFI_STATUS status = output_->Blt(output_, BltBuffer(copy->Samples().data()), EfiBltVideoToBltBuffer, area.x,
                                         area.y, 0, 0, area.width, area.height, 0);
  return EFI_ERROR(status) ? Bitmap() : std::move(*copy);
}

}  // namespace vantrel::textui
