// The console's text modes. Sizes count columns and rows.
#pragma once

#include <optional>

#include "platform/graphics/geometry.h"
#include "platform/uefi/text_output.h"

namespace vantrel {

// Nothing when the console cannot tell.
std::optional<Size> CurrentTextSize(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console);

// Sets the first mode of exactly this size. EFI_UNSUPPORTED when there is none.
EFI_STATUS SelectTextMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console, Size size);

}  // namespace vantrel
