#include "engine/values/variable_cache.h"

#include <algorithm>

namespace vantrel::engine {
namespace {

constexpr size_t kLargestEntry = 1 * kMiB;

}  // namespace

Result<VariableCache> VariableCache::Clone() const {
  VariableCache copy;
  copy.Resize(size());
  for (VariableIndex index = 0; index < size(); ++index) RETURN_IF_ERROR(copy.Set(index, Get(index)));
  return copy;
}

Buffer& VariableCache::Entry(VariableIndex index) {
  if (index >= size()) Resize(size_t{index} + 1);
  return entries_[index];
}

EFI_STATUS VariableCache::Set(VariableIndex index, Bytes value) {
  Buffer& entry = Entry(index);
  if (entry.size() == value.size()) {
    CopyBytes(entry, value);
    return EFI_SUCCESS;
  }
  auto copy = Buffer::CopyOf(value);
  if (!copy) return copy.status();
  entry = std::move(*copy);
  return EFI_SUCCESS;
}

EFI_STATUS VariableCache::Write(VariableIndex index, size_t offset, Bytes value) {
  if (!Fits(offset, value.size(), kLargestEntry)) return EFI_OUT_OF_RESOURCES;
  Buffer& entry = Entry(index);
  if (offset + value.size() > entry.size()) RETURN_IF_ERROR(entry.Resize(offset + value.size()));
  CopyBytes(entry.bytes().subspan(offset), value);
  return EFI_SUCCESS;
}

void VariableCache::Read(VariableIndex index, size_t offset, MutableBytes destination) const {
  std::ranges::fill(destination, 0);
  if (const Bytes entry = Get(index); offset < entry.size()) CopyBytes(destination, entry.subspan(offset));
}

}  // namespace vantrel::engine
