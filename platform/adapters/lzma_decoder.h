#pragma once

#include <cstddef>

#include "platform/buffer.h"
#include "platform/bytes.h"
#include "platform/result.h"

namespace vantrel {

// Decodes the LZMA data of a firmware section: 5 bytes of properties, a 64-bit size of which the low half counts, and
// the stream, with or without an end marker. Fails with EFI_INVALID_PARAMETER (nothing after the header),
// EFI_OUT_OF_RESOURCES (also for a size over `max_size`) or EFI_VOLUME_CORRUPTED.
Result<Buffer> DecompressLzma(Bytes compressed, size_t max_size);

}  // namespace vantrel
