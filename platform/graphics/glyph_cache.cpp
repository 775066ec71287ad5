#include "platform/graphics/glyph_cache.h"

#include <bit>
#include <utility>

namespace vantrel {

const Glyph* GlyphCache::Find(Key key) const {
  const Slot& slot = slots_[SlotFor(key)];
  return slot.key == key ? &slot.glyph : nullptr;
}

const Glyph& GlyphCache::Insert(Key key, Glyph glyph) {
  const size_t bytes = glyph.mask.Samples().size();
  if (count_ == kMaxGlyphs || mask_bytes_ + bytes > kMaxMaskBytes) Clear();
  ++count_;
  mask_bytes_ += bytes;
  Slot& slot = slots_[SlotFor(key)];
  slot = {key, std::move(glyph)};
  return slot.glyph;
}

void GlyphCache::Clear() {
  if (count_ == 0) return;
  for (Slot& slot : slots_) slot = {};
  count_ = 0;
  mask_bytes_ = 0;
  ++generation_;
}

size_t GlyphCache::SlotFor(Key key) const {
  constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
  size_t index = std::bit_cast<uint64_t>(key) * kGoldenRatio >> (64 - kSlotBits);
  while (slots_[index].key != key && slots_[index].key != Key{}) index = (index + 1) % (1 << kSlotBits);
  return index;
}

}  // namespace vantrel
