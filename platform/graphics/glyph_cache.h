#pragma once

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
  const Glyph* Find(Key key) const;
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
  size_t SlotFor(Key key) const;

  std::vector<Slot> slots_ = std::vector<Slot>(1 << kSlotBits);
  size_t count_ = 0;
  size_t mask_bytes_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace vantrel
