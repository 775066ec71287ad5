#include "board/screen_keyboard.h"

#include <algorithm>

#include "board/volume_files.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

constexpr int kBottomMargin = 48;

}  // namespace

struct ScreenKeyboard::Slots {
  static EFI_STATUS EFIAPI Start(Protocol* self) { return Bound::OwnerOf(self).Start(); }
  static EFI_STATUS EFIAPI Show(Protocol* self) { return Bound::OwnerOf(self).SetShown(true); }
  static EFI_STATUS EFIAPI Hide(Protocol* self) { return Bound::OwnerOf(self).SetShown(false); }

  static EFI_STATUS EFIAPI Close(Protocol* self) {
    self->Enabled = false;
    Bound::OwnerOf(self).resources_.reset();
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI SetLayout(Protocol* self, KeyboardLayout layout) {
    Bound::OwnerOf(self).pad_ = {layout};
    return Bound::OwnerOf(self).Redraw();
  }

  static EFI_STATUS EFIAPI GetSize(Protocol* self, uint32_t* width, uint32_t* height) {
    const Size size = Bound::OwnerOf(self).pad_.GetSize();
    *width = size.width;
    *height = size.height;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI SetPosition(Protocol* self, uint32_t /*index*/, uint32_t y, uint32_t x) {
    Bound::OwnerOf(self).moved_to_ = {static_cast<int>(x), static_cast<int>(y)};
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI GetPosition(Protocol* self, uint32_t /*index*/, uint32_t* y, uint32_t* x) {
    const Point position = Bound::OwnerOf(self).Position();
    *x = position.x;
    *y = position.y;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI SetPointer(Protocol* self, POINTER_INPUT_PROTOCOL* pointer) {
    if (self->Enabled) Bound::OwnerOf(self).ReadPointer(pointer);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI SetOutput(Protocol* self, EFI_GRAPHICS_OUTPUT_PROTOCOL* output, uint32_t /*redirected*/) {
    Bound::OwnerOf(self).output_ = output;
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI GetPicture(Protocol* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** pixels) {
    const auto picture = Bound::OwnerOf(self).Picture();
    if (!picture) return picture.status();
    const Bytes bytes = ElementBytes(picture->Samples());
    CopyBytes(MutableBytesAt(*pixels, bytes.size()), bytes);
    return EFI_SUCCESS;
  }
};

ScreenKeyboard::ScreenKeyboard(Board& board)
    : volume_(board.volume()),
      bound_{{.Start = Slots::Start,
              .Show = Slots::Show,
              .Hide = Slots::Hide,
              .SetLayout = Slots::SetLayout,
              .GetSize = Slots::GetSize,
              .SetPosition = Slots::SetPosition,
              .GetPosition = Slots::GetPosition,
              .SetPointer = Slots::SetPointer,
              .Close = Slots::Close,
              .SetOutput = Slots::SetOutput,
              .GetPicture = Slots::GetPicture},
             this} {
  IgnoreStatus(installed_.Install(nullptr, &bound_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
}

EFI_STATUS ScreenKeyboard::Start() {
  if (resources_) return EFI_SUCCESS;
  auto font_file = volume_.Read(kRegularFontFile);
  if (!font_file) return font_file.status();
  resources_ = std::make_unique<Resources>();
  resources_->font_file = std::move(*font_file);
  return resources_->fonts.Add(resources_->font_file).status();
}

EFI_STATUS ScreenKeyboard::SetShown(bool shown) {
  if (!resources_) return EFI_NOT_STARTED;
  bound_.table.Enabled = shown;
  pad_ = {pad_.layout};
  // The click that has called the keyboard up must not type.
  button_down_ = true;
  if (shown) return Redraw();
  return output_ ? output_->Blt(output_, nullptr, EfiBltBufferToVideo, 0, 0, 0, 0, 0, 0, 0) : EFI_SUCCESS;
}

// At the foot of the screen until it is moved, and always within it, whichever layout is shown.
Point ScreenKeyboard::Position() const {
  if (!output_) return moved_to_.value_or(Point{});
  const Size size = pad_.GetSize();
  const Point limit{std::max(0, static_cast<int>(output_->Mode->Info->HorizontalResolution) - size.width),
                    std::max(0, static_cast<int>(output_->Mode->Info->VerticalResolution) - size.height)};
  const Point wanted = moved_to_.value_or(Point{limit.x / 2, limit.y - kBottomMargin});
  return {std::clamp(wanted.x, 0, limit.x), std::clamp(wanted.y, 0, limit.y)};
}

void ScreenKeyboard::ReadPointer(POINTER_INPUT_PROTOCOL* pointer) {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  PointerCode code = PointerCode::kNone;
  const bool inside =
      pointer && !EFI_ERROR(pointer->GetPosition(pointer, &x, &y, &z)) && !EFI_ERROR(pointer->GetEvent(pointer, &code));
  const bool down = inside && code == PointerCode::kLeftButton;
  // A button that is held on the way in is somebody else's drag.
  const bool was_down = std::exchange(button_down_, down || !inside);
  if (down && !was_down) {
    pad_.pressed = pad_.KeyAt(Point{static_cast<int>(x), static_cast<int>(y)} - Position());
    if (pad_.pressed) Press(*pad_.pressed);
    IgnoreStatus(Redraw(), "a keyboard that cannot be drawn again still takes the key");
  } else if (!down && pad_.pressed) {
    if (pad_.pressed != KeyPad::kShift) pad_.shifted = false;
    pad_.pressed.reset();
    IgnoreStatus(Redraw(), "a keyboard that cannot be drawn again still takes the key");
  }
}

void ScreenKeyboard::Press(char16_t key) {
  if (key == KeyPad::kShift) {
    pad_.shifted = !pad_.shifted;
    return;
  }
  resources_->injector.Press(key == KeyPad::kEscape ? EFI_INPUT_KEY{SCAN_ESC, CHAR_NULL}
                                                    : EFI_INPUT_KEY{SCAN_NULL, key});
}

Result<Bitmap> ScreenKeyboard::Picture() {
  if (!resources_) return EFI_NOT_STARTED;
  auto picture = Bitmap::Create(pad_.GetSize());
  if (!picture) return picture;
  Canvas canvas(*picture);
  pad_.Draw(canvas, Font(resources_->fonts, TypefaceId::kFirst, KeyPad::kFontSize));
  return picture;
}

EFI_STATUS ScreenKeyboard::Redraw() {
  if (!bound_.table.Enabled || !output_) return EFI_SUCCESS;
  auto picture = Picture();
  if (!picture) return picture.status();
  const Point at = Position();
  return output_->Blt(output_, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(picture->Samples().data()),
                      EfiBltBufferToVideo, 0, 0, at.x, at.y, picture->Width(), picture->Height(), 0);
}

}  // namespace vantrel::board
