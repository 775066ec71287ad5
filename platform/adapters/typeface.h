#pragma once

#include <memory>
#include <string_view>

#include "platform/bytes.h"
#include "platform/graphics/glyph.h"
#include "platform/result.h"

namespace vantrel {

// The first face of a TrueType file. The adapter of FreeType.
class Typeface {
 public:
  // The file is not copied and must outlive the typeface. EFI_UNSUPPORTED unless it has TrueType outlines and a
  // family name.
  static Result<std::unique_ptr<Typeface>> Open(Bytes file);

  ~Typeface();

  std::string_view FamilyName() const;
  bool IsBold() const;
  bool IsItalic() const;
  bool IsFixedPitch() const;

  // Sizes are the height of the em in pixels.
  FontMetrics Metrics(int size) const;
  bool HasGlyph(char32_t character) const;

  // A character that it lacks comes out as the typeface's own sign for that.
  Result<Glyph> Render(char32_t character, int size);

 private:
  struct Engine;

  Typeface();

  std::unique_ptr<Engine> engine_;
};

}  // namespace vantrel
