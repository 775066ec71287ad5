#pragma once

#include <vector>

#include "engine/data/variable.h"
#include "platform/buffer.h"

namespace vantrel::engine {

// A whole copy of each setup variable, indexed like the variable list. An empty entry is one that is not loaded.
class VariableCache {
 public:
  Result<VariableCache> Clone() const;

  // A cache without entries is one that has not been built.
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void Resize(size_t count) { entries_.resize(count); }
  void Clear() { entries_.clear(); }

  // Empty beyond the last entry. Any write to the entry may move its bytes.
  Bytes Get(VariableIndex index) const { return index < size() ? entries_[index].bytes() : Bytes(); }
  // Adds empty entries as needed, so the index must be one of the variable list.
  Buffer& Entry(VariableIndex index);

  // The entry keeps its address when its size stays the same, because other drivers may hold it.
  EFI_STATUS Set(VariableIndex index, Bytes value);
  // Grows the entry to hold the range.
  EFI_STATUS Write(VariableIndex index, size_t offset, Bytes value);
  // Zeros stand for what lies beyond the entry's end.
  void Read(VariableIndex index, size_t offset, MutableBytes destination) const;

  Buffer* data() { return entries_.data(); }

 private:
  std::vector<Buffer> entries_;
};

}  // namespace vantrel::engine
