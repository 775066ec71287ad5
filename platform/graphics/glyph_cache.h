#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/glyph.h"

namespace vantrel {

// The glyphs drawn so far. When it is full it starts afresh: a page needs a small part of it, so that is rare, and a
// look-up has nothing to keep in order.
class GlyphCache {
 public:
  struct Key {
    char32_t character = 0;
    uint16_t typeface = 0;
    uint16_t size = 0;  // Never 0, which marks a free slot.

    bool operator==(const Key&) const = default;
  };

  static constexpr size_t kMaxGlyphs = 1536;
  static constexpr size_t kMaxMaskBytes = size_t{1} << 20;

  // A glyph stays where it is until the cache is cleared, which changes the generation: a text that keeps its glyphs
  // looks them up again after that.
  // Inline, as every character that is measured or drawn is looked up here.
  const Glyph* Find(Key key) const {
    const Slot& slot = slots_[SlotFor(key)];
    return slot.key == key ? &slot.glyph : nullptr;
  }
  const Glyph& Insert(Key key, Glyph glyph);
  void Clear();
  uint32_t generation() const { return generation_; }

 private:
  struct Slot {
    Key key;
    Glyph glyph;
  };

  static constexpr int kSlotBits = 11;
  static_assert(kMaxGlyphs < 1 << kSlotBits, "a search ends at a free slot");

  // The slot that holds the key, or else the one that would.
  // Keys are compared whole, as the one word that they fill; a free slot's is 0.
  size_t SlotFor(Key key) const {
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    const auto wanted = std::bit_cast<uint64_t>(key);
    size_t index = wanted * kGoldenRatio >> (64 - kSlotBits);
    for (;;) {
      const auto held = std::bit_cast<uint64_t>(slots_[index].key);
      if (held == wanted || held == 0) return index;
      index = (index + 1) % (1 << kSlotBits);
    }
  }

  std::vector<Slot> slots_ = std::vector<Slot>(1 << kSlotBits);
  size_t count_ = 0;
  size_t mask_bytes_ = 0;
  uint32_t generation_ = 0;
};

static_assert(sizeof(GlyphCache::Key) == sizeof(uint64_t) && std::bit_cast<uint64_t>(GlyphCache::Key{}) == 0);

}  // namespace vantrel
