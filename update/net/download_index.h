#pragma once

#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/result.h"

namespace vantrel::update {

inline constexpr size_t kMaxIndexEntries = 20;

// One firmware file on the download host. Its texts are printable ASCII.
struct IndexEntry {
  // The path to request.
  std::string Path() const;

  uint64_t version = 0;
  uint8_t year = 0;  // since 2000
  uint8_t month = 0;
  uint8_t day = 0;
  std::string directory;  // with the separators that the index uses
  std::string name;
};

using DownloadIndex = std::vector<IndexEntry>;

// The first complete entries, in their order. EFI_NOT_FOUND for a text that is not empty and has none.
Result<DownloadIndex> ParseDownloadIndex(Bytes text);

// The entry with the highest version, and the last of several such; null for an empty index.
const IndexEntry* NewestEntry(const DownloadIndex& index);

}  // namespace vantrel::update
