#include "textui/post/native_mode.h"

#include <optional>

#include "platform/byte_reader.h"
#include "platform/password_record.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/edid.h"

namespace vantrel::textui {
namespace {

constexpr Size kSafeResolution = {1024, 768};
constexpr uint32_t kModeNumberLimit = 255;

// Empty when the monitor names none.
Size NativeResolution(const EFI_EDID_ACTIVE_PROTOCOL* edid) {
  if (!edid || !edid->Edid) return {};
  const auto block = ByteReader(BytesAt(edid->Edid, edid->SizeOfEdid)).Read<EDID_BLOCK>();
  if ((block.Features & EDID_BLOCK::kPreferredTiming) == 0) return {};
  const auto pixels = [](EDID_BLOCK::Extent extent) { return extent.ActiveLow | (extent.HighNibbles >> 4) << 8; };
  return {pixels(block.Horizontal), pixels(block.Vertical)};
}

std::optional<uint32_t> ChooseMode(std::span<const GraphicsMode> modes, Size native) {
  std::optional<uint32_t> exact;
  std::optional<uint32_t> same_shape;
  std::optional<uint32_t> safe;
  for (const auto& [number, size] : modes) {
    if (number >= kModeNumberLimit) break;
    if (size == kSafeResolution) safe = number;
    if (native.IsEmpty()) continue;
    if (size == native) exact = number;
    if (native.width * size.height == native.height * size.width) same_shape = number;
  }
  if (exact) return exact;
  return same_shape ? same_shape : safe;
}

}  // namespace

void SetNativeGraphicsMode(PostGraphics& graphics) {
  const auto displays = LocateDisplays();
  if (displays.empty()) return;
  auto* output = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(displays.front());
  const auto* edid = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(displays.front());
  if (edid && ReadStoredQuietBoot() != QuietBootMode::kScaledLogo) return graphics.ClearGraphicsScreen();

  const auto mode = ChooseMode(ListGraphicsModes(*output), NativeResolution(edid));
  if (!mode) return;
  IgnoreStatus(output->SetMode(output, *mode), "a mode that the output refuses leaves the one it has");
  graphics.ClearGraphicsScreen();
}

}  // namespace vantrel::textui
