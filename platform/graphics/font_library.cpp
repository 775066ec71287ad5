#include "platform/graphics/font_library.h"

#include <algorithm>
#include <utility>

namespace vantrel {

Result<TypefaceId> FontLibrary::Add(Bytes file) {
  auto typeface = Typeface::Open(file);
  if (!typeface) return typeface.status();
  typefaces_.push_back(std::move(*typeface));
  // The newcomer may have characters that were cached as missing.
  cache_.Clear();
  return static_cast<TypefaceId>(typefaces_.size() - 1);
}

const Typeface* FontLibrary::Find(TypefaceId id) const {
  const auto index = static_cast<size_t>(id);
  return index < typefaces_.size() ? typefaces_[index].get() : nullptr;
}

bool FontLibrary::HasGlyph(char32_t character) const {
  return std::ranges::any_of(typefaces_, [&](const auto& typeface) { return typeface->HasGlyph(character); });
}

const Glyph& FontLibrary::GetGlyph(TypefaceId id, int size, char32_t character) {
  const GlyphCache::Key key{character, static_cast<uint16_t>(id), static_cast<uint16_t>(size)};
  if (const Glyph* cached = cache_.Find(key)) return *cached;
  if (Find(id) == nullptr) return blank_;
  auto glyph = TypefaceFor(id, character).Render(character, size);
  return glyph ? cache_.Insert(key, std::move(*glyph)) : blank_;
}

Typeface& FontLibrary::TypefaceFor(TypefaceId id, char32_t character) const {
  const auto wanted = static_cast<size_t>(id);
  for (size_t i = 0; i < typefaces_.size(); ++i) {
    Typeface& candidate = *typefaces_[(wanted + i) % typefaces_.size()];
    if (candidate.HasGlyph(character)) return candidate;
  }
  return *typefaces_[wanted];
}

}  // namespace vantrel
