#include "platform/adapters/hash_table.h"

#include <cstdlib>
#include <string>

// uthash is all macros, compiled with our own flags, so it needs no guard. Its buckets come from operator new, which
// deals with failure for us.
#define uthash_malloc(size) operator new(size)
#define uthash_free(block, size) operator delete(block)
#define uthash_fatal(message) std::abort()
#include <uthash.h>

namespace vantrel {

struct UntypedHashTable::Entry {
  std::string key;  // A string, as it holds a short key without a further allocation.
  std::unique_ptr<Item> item;
  UT_hash_handle hh = {};
};

UntypedHashTable::Entry* UntypedHashTable::FindEntry(Bytes key) const {
  const void* bytes = key.empty() ? static_cast<const void*>("") : key.data();
  Entry* entry = nullptr;
  HASH_FIND(hh, head_, bytes, key.size(), entry);
  return entry;
}

void UntypedHashTable::Put(Bytes key, std::unique_ptr<Item> item) {
  if (Entry* existing = FindEntry(key)) {
    existing->item = std::move(item);
    return;
  }
  auto* entry = new Entry{{key.begin(), key.end()}, std::move(item)};
  HASH_ADD_KEYPTR(hh, head_, entry->key.data(), entry->key.size(), entry);
}

bool UntypedHashTable::Erase(Bytes key) {
  const std::unique_ptr<Entry> entry(FindEntry(key));
  if (!entry) return false;
  HASH_DEL(head_, entry.get());
  return true;
}

void UntypedHashTable::Clear() {
  while (head_ != nullptr) {
    const std::unique_ptr<Entry> entry(head_);
    HASH_DEL(head_, entry.get());
  }
}

UntypedHashTable::Item* UntypedHashTable::Find(Bytes key) const {
  const Entry* entry = FindEntry(key);
  return entry != nullptr ? entry->item.get() : nullptr;
}

size_t UntypedHashTable::size() const { return HASH_COUNT(head_); }

}  // namespace vantrel
