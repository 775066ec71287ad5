#pragma once

#include "platform/bytes.h"
#include "platform/graphics/geometry.h"
#include "platform/protocol.h"
#include "platform/uefi/edid.h"
#include "platform/uefi/graphics_output.h"

namespace vantrel::board {

// The graphics output of the board's one display; null without one.
EFI_GRAPHICS_OUTPUT_PROTOCOL* FindDisplay();

// A full-HD monitor on that display.
class Monitor {
 public:
  static constexpr Size kNativeResolution = {1920, 1080};

  Monitor();

  EFI_EDID_ACTIVE_PROTOCOL& edid() { return protocol_; }

 private:
  EDID_BLOCK block_;
  EFI_EDID_ACTIVE_PROTOCOL protocol_{sizeof(block_), BytesOf(block_).data()};
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
