#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace vantrel {

// Stands for a type. There is no RTTI, so each type gets an object of its own, and no two objects share an address.
using TypeKey = const void*;

namespace type_key {
template <typename T>
inline constexpr char kTag = 0;
}  // namespace type_key

template <typename T>
constexpr TypeKey TypeKeyOf() {
  return &type_key::kTag<T>;
}

// Objects of any classes, each found again by the exact class that it was added as: one of a derived class is not
// found as its base. Several may share a class. It owns them together with whoever else holds them.
class TypeRegistry {
 public:
  template <typename T>
  T& Add(std::shared_ptr<T> object) {
    T& added = *object;
    Add(TypeKeyOf<T>(), std::move(object));
    return added;
  }
  // For an object whose class the caller knows only by its key.
  void Add(TypeKey key, std::shared_ptr<void> object) { entries_.push_back({key, std::move(object)}); }

  // The first that was added as T, or null.
  template <typename T>
  T* Find() const {
    const auto entry = std::ranges::find(entries_, TypeKeyOf<T>(), &Entry::key);
    return entry == entries_.end() ? nullptr : static_cast<T*>(entry->object.get());
  }
  // The latest that was added as T, or null.
  template <typename T>
  T* FindLatest() const {
    const auto entry = std::ranges::find(entries_.rbegin(), entries_.rend(), TypeKeyOf<T>(), &Entry::key);
    return entry == entries_.rend() ? nullptr : static_cast<T*>(entry->object.get());
  }

  // Lets go of the objects, the latest first. An object that is being destroyed no longer finds itself, nor any added
  // after it.
  void Clear() {
    while (!entries_.empty()) {
      std::shared_ptr<void> last = std::move(entries_.back().object);
      entries_.pop_back();
      last.reset();
    }
  }

 private:
  struct Entry {
    TypeKey key;
    std::shared_ptr<void> object;
  };

  std::vector<Entry> entries_;
};

}  // namespace vantrel
