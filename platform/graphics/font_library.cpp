#include "platform/graphics/font_library.h"

#include <algorithm>
#include <utility>

#include "platform/debug.h"

namespace vantrel {

Result<TypefaceId> FontLibrary::Add(Bytes file) {
  auto typeface = Typeface::Open(file);
  if (!typeface) return typeface.status();
  typefaces_.push_back(std::move(*typeface));
  loaders_.emplace_back();
  // The newcomer may have characters that were cached as missing.
  cache_.Clear();
  return static_cast<TypefaceId>(typefaces_.size() - 1);
}

TypefaceId FontLibrary::AddLater(Loader load) {
  typefaces_.emplace_back();
  loaders_.push_back(std::move(load));
  // Nothing was cached as missing that it might have: a look-up that came to its place would have loaded it.
  return static_cast<TypefaceId>(typefaces_.size() - 1);
}

Typeface* FontLibrary::At(size_t index) const {
  if (Loader load = std::exchange(loaders_[index], nullptr)) {
    if (const auto file = load()) {
      auto typeface = Typeface::Open(*file);
      if (typeface) {
        typefaces_[index] = std::move(*typeface);
      } else {
        Debug("setup: load font: %r", typeface.status());
      }
    }
  }
  return typefaces_[index].get();
}

const Typeface* FontLibrary::Find(TypefaceId id) const {
  const auto index = static_cast<size_t>(id);
  return index < typefaces_.size() ? At(index) : nullptr;
}

bool FontLibrary::HasGlyph(char32_t character) const {
  for (size_t i = 0; i < typefaces_.size(); ++i) {
    if (const Typeface* typeface = At(i); typeface && typeface->HasGlyph(character)) return true;
  }
  return false;
}

const Glyph& FontLibrary::AddGlyph(GlyphCache::Key key) {
  const auto id = static_cast<TypefaceId>(key.typeface);
  if (Find(id) == nullptr) return blank_;
  auto glyph = TypefaceFor(id, key.character).Render(key.character, key.size);
  return glyph ? cache_.Insert(key, std::move(*glyph)) : blank_;
}

Typeface& FontLibrary::TypefaceFor(TypefaceId id, char32_t character) const {
  const auto wanted = static_cast<size_t>(id);
  for (size_t i = 0; i < typefaces_.size(); ++i) {
    Typeface* candidate = At((wanted + i) % typefaces_.size());
    if (candidate && candidate->HasGlyph(character)) return *candidate;
  }
  return *typefaces_[wanted];
}

}  // namespace vantrel
