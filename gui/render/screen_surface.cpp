#include "gui/render/screen_surface.h"
#include "platform/result.h"

namespace vantrel::gui {

Size CScreenSurface::GetSize() const {
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *output_.Mode->Info;
  return {static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution)};
}

void CScreenSurface::SaveScreen() {
  saved_ = {};  // Before the next is made, so that there is never a need for two.
  saved_ = Bitmap::Create(GetSize()).value_or({});
  Transfer(saved_, saved_.Bounds(), EfiBltVideoToBltBuffer);
}

bool CScreenSurface::CanMove(const Rect& area, Point delta) const {
  // Only pixels that move up: on the reference board's output, a move down over the pixels themselves also changed the
  // row below the area, which nothing would paint again.
  if (delta.x != 0 || delta.y >= 0) return false;
  return !area.Intersection(area.Translated(delta)).IsEmpty() && Rect::At({}, GetSize()).Contains(area);
}

bool CScreenSurface::Move(const Rect& area, Point delta) {
  if (!CanMove(area, delta)) return false;
  const Rect to = area.Intersection(area.Translated(delta));
  // The output copies within its own memory, which is what a moved row of the screen costs there.
  return output_.Blt(&output_, nullptr, EfiBltVideoToVideo, to.x - delta.x, to.y - delta.y, to.x, to.y, to.width,
                     to.height, 0) == EFI_SUCCESS;
}

void CScreenSurface::Transfer(Bitmap& bitmap, const Rect& rect, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation) {
  // A boot attempt may have left a smaller mode behind.
  const Rect part = rect.Intersection(bitmap.Bounds()).Intersection(Rect::At({}, GetSize()));
  if (part.IsEmpty()) return;
  IgnoreStatus(
      output_.Blt(&output_, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(bitmap.Samples().data()), operation,
                  part.x, part.y, part.x, part.y, part.width, part.height, bitmap.Width() * sizeof(Pixel)),
      "a picture that the output refuses leaves the screen as it was");
}

}  // namespace vantrel::gui
