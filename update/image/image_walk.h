#pragma once

#include "platform/buffer.h"
#include "platform/uefi/base.h"

namespace vantrel::update {

// The encodings that only the platform can open. Neither may produce more than `limit` bytes.
class SectionDecoders {
 public:
  virtual ~SectionDecoders() = default;

  // Data in the standard UEFI compression.
  virtual Result<Buffer> Decompress(Bytes data, size_t limit) = 0;
  // A GUID-defined section, with its header.
  virtual Result<Buffer> Extract(const EFI_GUID& format, Bytes section, size_t limit) = 0;
};

inline constexpr uint8_t kPe32Section = 0x10;
// For all the sections of one image together.
inline constexpr size_t kMostDecodedBytes = 128 * kMiB;

// A copy of the data of the first section of this type in the file of this name, however it is nested and compressed.
// Nothing in the image is trusted: every size is checked, and depth and output are bounded.
Result<Buffer> FindImageSection(Bytes image, const EFI_GUID& file, uint8_t type, SectionDecoders& decoders,
                                size_t most_decoded = kMostDecodedBytes);

}  // namespace vantrel::update
