#pragma once

#include <cstddef>

#include "platform/bytes.h"
#include "platform/result.h"

namespace vantrel {

// Decodes a raw DEFLATE stream into `output` and returns how many bytes it made. Input after the stream's end is
// ignored. Fails with EFI_BUFFER_TOO_SMALL, EFI_VOLUME_CORRUPTED (damaged or cut short) or EFI_OUT_OF_RESOURCES.
Result<size_t> Inflate(Bytes deflated, MutableBytes output);

}  // namespace vantrel
