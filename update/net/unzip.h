#pragma once

#include "platform/buffer.h"
#include "platform/text.h"

namespace vantrel::update {

struct UnzippedFile {
  Text name;  // a plain file name, without any directory
  Buffer content;
};

// The first entry of a ZIP archive, stored or deflated, as the central directory describes it; Zip64 too. An archive
// that a tool wrote from a pipe, with a data descriptor after the entry, is read the same way. Fails with
// EFI_VOLUME_CORRUPTED for a bad header or name, EFI_INCOMPATIBLE_VERSION for another method or an encrypted entry,
// EFI_CRC_ERROR for bad data, EFI_OUT_OF_RESOURCES above the limit.
Result<UnzippedFile> UnzipFirstEntry(Bytes archive, size_t limit = Buffer::kDefaultLimit);

}  // namespace vantrel::update
