#include "platform/graphics/glyph_cache.h"

#include <utility>

namespace vantrel {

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

}  // namespace vantrel
