#include "board/console/monitor.h"

#include <numeric>

#include "platform/result.h"
#include "platform/uefi/device_path.h"

namespace vantrel::board {
namespace {

// The standard timing at 60 Hz; the clock is in units of 10 kHz.
constexpr uint16_t kPixelClock = 14850;
constexpr Size kBlanking = {280, 45};

EFI_HANDLE DisplayHandle() {
  for (EFI_HANDLE handle : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
    if (HandleProtocol<EFI_DEVICE_PATH_PROTOCOL>(handle)) return handle;
  }
  return nullptr;
}

constexpr EDID_BLOCK::Extent MakeExtent(int active, int blanking) {
  return {static_cast<uint8_t>(active), static_cast<uint8_t>(blanking),
          static_cast<uint8_t>((active >> 8) << 4 | blanking >> 8)};
}

}  // namespace

EFI_GRAPHICS_OUTPUT_PROTOCOL* FindDisplay() {
  EFI_HANDLE handle = DisplayHandle();
  return handle ? HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle) : nullptr;
}

Monitor::Monitor()
    : block_{.Header = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00},
             .Features = EDID_BLOCK::kPreferredTiming,
             .PixelClock = kPixelClock,
             .Horizontal = MakeExtent(kNativeResolution.width, kBlanking.width),
             .Vertical = MakeExtent(kNativeResolution.height, kBlanking.height)} {
  const Bytes bytes = BytesOf(block_);
  block_.Checksum = static_cast<uint8_t>(-std::accumulate(bytes.begin(), bytes.end(), 0));
  if (EFI_HANDLE display = DisplayHandle())
    IgnoreStatus(
        installed_.Install(display, &protocol_),
        "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

}  // namespace vantrel::board
