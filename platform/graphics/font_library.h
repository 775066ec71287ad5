#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/adapters/typeface.h"
#include "platform/graphics/glyph_cache.h"

namespace vantrel {

// A typeface's place in its FontLibrary.
enum class TypefaceId : uint16_t { kFirst = 0 };

// The typefaces of one run of the graphical setup, and their glyphs. Each stands in for the others: a character that
// one lacks is taken from the first that has it, among those added after it and then those added before.
class FontLibrary {
 public:
  static constexpr int kMaxSize = 256;

  // The file is not copied and must outlive the library. Fails as Typeface::Open does.
  Result<TypefaceId> Add(Bytes file);

  bool IsEmpty() const { return typefaces_.empty(); }

  // Null when there is none of that id.
  const Typeface* Find(TypefaceId id) const;

  // Whether any of the typefaces has it.
  bool HasGlyph(char32_t character) const;

  // Valid until the next call. A character that no typeface has is drawn as a box; a glyph that cannot be made is
  // blank and takes no room. `size` is from 1 to kMaxSize.
  const Glyph& GetGlyph(TypefaceId id, int size, char32_t character);

 private:
  Typeface& TypefaceFor(TypefaceId id, char32_t character) const;

  std::vector<std::unique_ptr<Typeface>> typefaces_;
  GlyphCache cache_;
  Glyph blank_;
};

}  // namespace vantrel
