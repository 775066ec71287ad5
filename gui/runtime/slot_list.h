#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace vantrel::gui {

// Objects to be called back. They may join and leave from inside such a call, even from a modal loop within it.
template <typename T>
class CSlotList {
 public:
  // Into the first free slot, unless it is in the list.
  void Add(T& item) {
    if (std::ranges::find(slots_, &item) != slots_.end()) return;
    const auto slot = std::ranges::find(slots_, nullptr);
    if (slot == slots_.end()) return slots_.push_back(&item);
    *slot = &item;
  }

  void Remove(T& item) { std::ranges::replace(slots_, &item, nullptr); }

  template <typename Action>
  void ForEach(Action action) {
    // NOLINTNEXTLINE(modernize-loop-convert): the action may grow the list.
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) action(*slots_[i]);
    }
  }

 private:
  std::vector<T*> slots_;
};

}  // namespace vantrel::gui
