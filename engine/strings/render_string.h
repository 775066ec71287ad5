#pragma once

#include <cstddef>

#include "engine/strings/hii_protocols.h"
#include "platform/buffer.h"
#include "platform/text.h"

namespace vantrel::engine {

// A line of text as pixels, row after row with no gap between them.
struct RenderedString {
  const EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels() const {
    return reinterpret_cast<const EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(bitmap.data());
  }

  size_t width = 0;
  size_t height = 0;
  Buffer bitmap;
};

// Draws the first line of the text in the system font.
Result<RenderedString> RenderHiiString(HiiProtocols& protocols, const Text& text,
                                       EFI_GRAPHICS_OUTPUT_BLT_PIXEL foreground,
                                       EFI_GRAPHICS_OUTPUT_BLT_PIXEL background);

}  // namespace vantrel::engine
