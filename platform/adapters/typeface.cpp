#include "platform/adapters/typeface.h"

#include <freetype/freetype.h>
#include <freetype/ftmodapi.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/adapters/library_guard.h"

// Naming the three modules that TrueType needs keeps the others out of the image. The auto-hinter stays out for a
// second reason: it takes 50 KiB of stack.
// NOLINTBEGIN(readability-identifier-naming)
extern "C" const FT_Module_Class tt_driver_class, sfnt_module_class, ft_smooth_renderer_class;
// NOLINTEND(readability-identifier-naming)

namespace vantrel {
namespace {

// FreeType gives lengths in 64ths of a pixel.
constexpr int kUnitsPerPixel = 64;

// A damaged file can ask for any amount.
constexpr long kMaxBlockSize = 4L << 20;

// Through `operator new`, which is the pool, as malloc is: so the fonts' memory is counted wherever the driver runs.
void* AllocateBlock(FT_Memory, long size) {
  return size <= kMaxBlockSize ? ::operator new(static_cast<size_t>(size), std::nothrow) : nullptr;
}
void FreeBlock(FT_Memory, void* block) { ::operator delete(block); }
void* ResizeBlock(FT_Memory memory, long size, long new_size, void* block) {
  void* resized = AllocateBlock(memory, new_size);
  if (resized == nullptr || block == nullptr) return resized;
  std::memcpy(resized, block, static_cast<size_t>(std::min(size, new_size)));
  FreeBlock(memory, block);
  return resized;
}

EFI_STATUS ToStatus(FT_Error error) { return error == FT_Err_Out_Of_Memory ? EFI_OUT_OF_RESOURCES : EFI_UNSUPPORTED; }

}  // namespace

// Each typeface has an instance of FreeType to itself. That costs little, and leaves nothing to share.
struct Typeface::Engine {
  FT_Error Load(Bytes file) {
    const LibraryGuard guard;
    if (const FT_Error error = FT_New_Library(&memory, &library)) return error;
    for (const FT_Module_Class* module : {&tt_driver_class, &sfnt_module_class, &ft_smooth_renderer_class}) {
      if (const FT_Error error = FT_Add_Module(library, module)) return error;
    }
    return FT_New_Memory_Face(library, file.data(), static_cast<FT_Long>(file.size()), 0, &face);
  }

  // Leaves the picture in face->glyph.
  FT_Error Draw(char32_t character, int size) {
    const LibraryGuard guard;
    if (size != current_size) {
      current_size = 0;
      if (const FT_Error error = FT_Set_Pixel_Sizes(face, 0, size)) return error;
      current_size = size;
    }
    return FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP);
  }

  FT_MemoryRec_ memory{nullptr, AllocateBlock, FreeBlock, ResizeBlock};
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int current_size = 0;  // Setting it runs the font's hinting program, so that is done only for a change.
};

Typeface::Typeface() : engine_(std::make_unique<Engine>()) {}

Typeface::~Typeface() {
  const LibraryGuard guard;
  FT_Done_Library(engine_->library);  // Closes the face too.
}

Result<std::unique_ptr<Typeface>> Typeface::Open(Bytes file) {
  std::unique_ptr<Typeface> typeface(new Typeface);
  if (const FT_Error error = typeface->engine_->Load(file)) return ToStatus(error);
  const FT_FaceRec* face = typeface->engine_->face;
  if (face->family_name == nullptr || !FT_IS_SCALABLE(face) || face->units_per_EM == 0) return EFI_UNSUPPORTED;
  return typeface;
}

std::string_view Typeface::FamilyName() const { return engine_->face->family_name; }
bool Typeface::IsBold() const { return (engine_->face->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
bool Typeface::IsItalic() const { return (engine_->face->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }
bool Typeface::IsFixedPitch() const { return FT_IS_FIXED_WIDTH(engine_->face); }

FontMetrics Typeface::Metrics(int size) const {
  const FT_FaceRec& face = *engine_->face;
  const auto to_pixels = [&](int units) {
    return (std::max(units, 0) * size + face.units_per_EM / 2) / face.units_per_EM;
  };
  return {to_pixels(face.ascender), to_pixels(-face.descender),
          to_pixels(face.height - face.ascender + face.descender)};
}

bool Typeface::HasGlyph(char32_t character) const {
  const LibraryGuard guard;
  return FT_Get_Char_Index(engine_->face, character) != 0;
}

Result<Glyph> Typeface::Render(char32_t character, int size) {
  if (const FT_Error error = engine_->Draw(character, size)) return ToStatus(error);
  const FT_GlyphSlotRec& slot = *engine_->face->glyph;
  auto mask = Mask::CreateUncleared({static_cast<int>(slot.bitmap.width), static_cast<int>(slot.bitmap.rows)});
  if (!mask) return mask.status();
  for (int y = 0; y < mask->Height(); ++y) {
    std::copy_n(slot.bitmap.buffer + ptrdiff_t{y} * slot.bitmap.pitch, mask->Width(), mask->Row(y).begin());
  }
  return Glyph{.mask = std::move(*mask),
               .offset = {slot.bitmap_left, -slot.bitmap_top},
               .advance = slot.advance.x * kFixedOne / kUnitsPerPixel,
               .left_delta = static_cast<int>(slot.lsb_delta),
               .right_delta = static_cast<int>(slot.rsb_delta)};
}

}  // namespace vantrel
