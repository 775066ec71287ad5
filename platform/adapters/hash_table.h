#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/bytes.h"

namespace vantrel {

// The part of HashTable that does not depend on its types, and that keeps uthash out of this header.
class UntypedHashTable {
 public:
  struct Item {
    virtual ~Item() = default;
  };

  UntypedHashTable() = default;
  UntypedHashTable(const UntypedHashTable&) = delete;
  UntypedHashTable& operator=(const UntypedHashTable&) = delete;
  ~UntypedHashTable() { Clear(); }

  Item* Find(Bytes key) const;
  void Put(Bytes key, std::unique_ptr<Item> item);
  bool Erase(Bytes key);
  void Clear();
  size_t size() const;

 private:
  struct Entry;
  Entry* FindEntry(Bytes key) const;

  Entry* head_ = nullptr;
};

// A table that owns its values and keeps each at one address until it is replaced or erased. Keys are copied and
// compared byte by byte: `Key` is a string view, or a type without padding such as an integer or a GUID.
template <typename Key, typename Value>
class HashTable {
 public:
  // Null when the key is absent.
  Value* Find(const Key& key) { return ValueOf(table_.Find(KeyBytes(key))); }
  const Value* Find(const Key& key) const { return ValueOf(table_.Find(KeyBytes(key))); }

  // Adds the value, in place of any that the key had.
  Value& Put(const Key& key, Value value) {
    auto item = std::make_unique<Item>(std::move(value));
    Value& stored = item->value;
    table_.Put(KeyBytes(key), std::move(item));
    return stored;
  }

  // Returns whether the key was there.
  bool Erase(const Key& key) { return table_.Erase(KeyBytes(key)); }
  void Clear() { table_.Clear(); }
  size_t size() const { return table_.size(); }

 private:
  struct Item : UntypedHashTable::Item {
    explicit Item(Value initial) : value(std::move(initial)) {}
    Value value;
  };

  static Value* ValueOf(UntypedHashTable::Item* item) { return item ? &static_cast<Item*>(item)->value : nullptr; }

  static Bytes KeyBytes(const Key& key) {
    if constexpr (requires { typename Key::traits_type; }) {
      return ElementBytes(key);
    } else {
      static_assert(std::has_unique_object_representations_v<Key>, "equal keys must have equal bytes");
      return BytesOf(key);
    }
  }

  UntypedHashTable table_;
};

}  // namespace vantrel
