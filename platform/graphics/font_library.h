#pragma once

#include <cstdint>
#include <functional>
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

  // A typeface whose file is read only when it is first needed: when a character is looked for that those before it
  // lack, or when it is asked for by its id. It takes its place among the others now, so that it stands in for them
  // just as one added whole would. A file that cannot be read or opened leaves the place empty, for good.
  using Loader = std::function<Result<Bytes>()>;
  TypefaceId AddLater(Loader load);

  bool IsEmpty() const { return typefaces_.empty(); }

  // Null when there is none of that id, or it could not be loaded.
  const Typeface* Find(TypefaceId id) const;

  // Whether any of the typefaces has it.
  bool HasGlyph(char32_t character) const;

  // Valid until the glyph generation changes. A character that no typeface has is drawn as a box; a glyph that cannot
  // be made is blank and takes no room. `size` is from 1 to kMaxSize.
  const Glyph& GetGlyph(TypefaceId id, int size, char32_t character) {
    const GlyphCache::Key key{character, static_cast<uint16_t>(id), static_cast<uint16_t>(size)};
    if (const Glyph* cached = cache_.Find(key)) return *cached;
    return AddGlyph(key);
  }
  uint32_t glyph_generation() const { return cache_.generation(); }

 private:
  // Renders and caches a glyph that the cache lacks.
  const Glyph& AddGlyph(GlyphCache::Key key);
  Typeface& TypefaceFor(TypefaceId id, char32_t character) const;
  // Null for an empty place. Loads the typeface of the place if it waits.
  Typeface* At(size_t index) const;

  // Loading a waiting typeface changes what a look-up may find, never what it finds: hence mutable.
  mutable std::vector<std::unique_ptr<Typeface>> typefaces_;
  mutable std::vector<Loader> loaders_;  // By place; empty for one that was loaded or added whole.
  GlyphCache cache_;
  Glyph blank_;
};

}  // namespace vantrel
