#pragma once

#include "update/image/image_walk.h"

namespace vantrel::update {

// Opens sections through the platform's protocols.
class PlatformDecoders final : public SectionDecoders {
 public:
  Result<Buffer> Decompress(Bytes data, size_t limit) override;
  Result<Buffer> Extract(const EFI_GUID& format, Bytes section, size_t limit) override;
};

}  // namespace vantrel::update
