#pragma once

#include "platform/buffer.h"
#include "platform/text.h"

namespace vantrel::update {

struct UnzippedFile {
  Text name;  // a plain file name, without any directory
  Buffer content;
};

// The first entry of a ZIP archive, which must be deflated and have its sizes in the local header. Fails with
// EFI_VOLUME_CORRUPTED for a bad header or name, EFI_CRC_ERROR for bad data, EFI_OUT_OF_RESOURCES above the limit.
Result<UnzippedFile> UnzipFirstEntry(Bytes archive, size_t limit = Buffer::kDefaultLimit);

}  // namespace vantrel::update
