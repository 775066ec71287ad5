#include "update/net/download_index.h"

#include "platform/text.h"
#include "update/net/scan.h"

namespace vantrel::update {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";
constexpr uint64_t kFirstYear = 2000;
constexpr size_t kMaxValue = 1024;

// The text stands just behind a tag.
std::string_view ValueAt(std::string_view text) { return TrimBlanks(TakeUntil(text, "\n")); }

std::optional<uint64_t> LeadingNumber(std::string_view text) {
  const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
  return digits.size() > kMaxValue ? std::nullopt : ParseUnsigned(Widen(digits));
}

// Nothing depends on the date, so a bad one only leaves zeros.
void ReadDate(std::string_view value, IndexEntry& entry) {
  for (uint8_t* field : {&entry.day, &entry.month}) {
    if (value.find('/') == std::string_view::npos) return;
    *field = static_cast<uint8_t>(LeadingNumber(TakeUntil(value, "/")).value_or(0));
  }
  entry.year = static_cast<uint8_t>(LeadingNumber(value).value_or(kFirstYear) - kFirstYear);
}

bool ReadPath(std::string_view value, IndexEntry& entry) {
  const char separator = value.find('\\') != std::string_view::npos ? '\\' : '/';
  const size_t first = value.find(separator);
  if (first == std::string_view::npos) return false;
  value.remove_prefix(first);
  if (value.size() > kMaxValue || !std::ranges::all_of(value, IsPrintable)) return false;
  const size_t last = value.rfind(separator);
  entry.directory = value.substr(0, last);
  entry.name = value.substr(last + 1);
  return !entry.name.empty();
}

// The text runs from one version tag to the next, so that an entry cannot borrow its neighbour's path.
std::optional<IndexEntry> ParseEntry(std::string_view text) {
  const auto version = LeadingNumber(ValueAt(text));
  if (!version) return std::nullopt;
  IndexEntry entry{.version = *version};
  TakeUntil(text, kDateTag);
  ReadDate(ValueAt(text), entry);
  TakeUntil(text, kPathTag);
  if (!ReadPath(ValueAt(text), entry)) return std::nullopt;
  return entry;
}

}  // namespace

std::string IndexEntry::Path() const {
  std::string path = directory + '/' + name;
  std::ranges::replace(path, '\\', '/');
  return path;
}

Result<DownloadIndex> ParseDownloadIndex(Bytes text) {
  DownloadIndex index;
  std::string_view rest = AsciiOf(text);
  TakeUntil(rest, kVersionTag);
  while (!rest.empty() && index.size() < kMaxIndexEntries) {
    if (auto entry = ParseEntry(TakeUntil(rest, kVersionTag))) index.push_back(std::move(*entry));
  }
  if (index.empty() && !text.empty()) return EFI_NOT_FOUND;
  return index;
}

const IndexEntry* NewestEntry(const DownloadIndex& index) {
  const IndexEntry* newest = nullptr;
  for (const IndexEntry& entry : index) {
    if (!newest || entry.version >= newest->version) newest = &entry;
  }
  return newest;
}

}  // namespace vantrel::update
