#include "gui/pointer/mouse_pointer.h"

#include <algorithm>

#include "gui/runtime/runtime.h"
#include "platform/result.h"

namespace vantrel::gui {
namespace {

// A rectangle of the screen in the window's coordinates, if it lies within the window.
std::optional<Rect> PartOf(const Rect& window, size_t x, size_t y, size_t width, size_t height) {
  // What lies before the window wraps around, and so does not fit either.
  x -= window.x;
  y -= window.y;
  if (!Fits(x, width, window.width) || !Fits(y, height, window.height)) return std::nullopt;
  return Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

// What the service calls.
struct CMousePointer::Slots {
  using Output = EFI_GRAPHICS_OUTPUT_PROTOCOL;

  static EFI_STATUS EFIAPI QueryMode(Output* self, uint32_t mode, size_t* size,
                                     EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
    Output& screen = BoundOutput::OwnerOf(self).screen_;
    return screen.QueryMode(&screen, mode, size, info);
  }

  static EFI_STATUS EFIAPI SetMode(Output* self, uint32_t mode) {
    Output& screen = BoundOutput::OwnerOf(self).screen_;
    return screen.SetMode(&screen, mode);
  }

  static EFI_STATUS EFIAPI Blt(Output* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                               EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y, size_t x,
                               size_t y, size_t width, size_t height, size_t /*delta*/) {
    CMousePointer& owner = BoundOutput::OwnerOf(self);
    if (!owner.Cursor()) return EFI_NOT_FOUND;
    auto* pixels = reinterpret_cast<Pixel*>(buffer);
    const Rect window = WindowOf(*owner.service_);
    if (operation == EfiBltVideoToBltBuffer) {
      const auto part = PartOf(window, source_x, source_y, width, height);
      return part && pixels ? owner.ReadPicture(*part, pixels) : EFI_INVALID_PARAMETER;
    }
    if (operation != EfiBltBufferToVideo) return EFI_SUCCESS;
    if (!pixels) {
      owner.frame_->SetVisible(false);
      return EFI_SUCCESS;
    }
    // A picture of the window's size is the window, wherever it is aimed.
    const bool is_whole = std::cmp_equal(width, window.width) && std::cmp_equal(height, window.height);
    const auto part = is_whole ? Rect::At({}, window.GetSize()) : PartOf(window, x, y, width, height);
    return part ? owner.DrawPicture(*part, pixels) : EFI_INVALID_PARAMETER;
  }

  static EFI_STATUS EFIAPI GetPosition(POINTER_INPUT_PROTOCOL* self, uint32_t* x, uint32_t* y, uint32_t* z) {
    return BoundPointer::OwnerOf(self).ReadPosition(x, y, z);
  }

  static EFI_STATUS EFIAPI GetEvent(POINTER_INPUT_PROTOCOL* self, PointerCode* code) {
    const CMousePointer& owner = BoundPointer::OwnerOf(self);
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    *code = PointerCode::kNone;
    RETURN_IF_ERROR(owner.ReadPosition(&x, &y, &z));
    return owner.input_->GetEvent(owner.input_, code);
  }
};

CMousePointer::~CMousePointer() {
  if (!service_) return;
  IgnoreStatus(service_->Hide(service_), "the service is closed on the way out, with no one left to tell");
  IgnoreStatus(service_->Close(service_), "the service is closed on the way out, with no one left to tell");
  IgnoreStatus(service_->SetOutput(service_, nullptr, 0),
               "the service is closed on the way out, with no one left to tell");
  IgnoreStatus(service_->SetPointer(service_, nullptr),
               "the service is closed on the way out, with no one left to tell");
}

EFI_STATUS CMousePointer::InitMousePointer() {
  if (!service_) {
    input_ = LocateProtocol<POINTER_INPUT_PROTOCOL>();
    if (input_) service_ = LocateProtocol<MOUSE_CURSOR_PROTOCOL>();
    if (!service_) return EFI_NOT_FOUND;
    output_.table = {Slots::QueryMode, Slots::SetMode, Slots::Blt, screen_.Mode};
    filtered_input_.table = *input_;
    filtered_input_.table.GetPosition = Slots::GetPosition;
    filtered_input_.table.GetEvent = Slots::GetEvent;
    IgnoreStatus(service_->SetPointer(service_, &filtered_input_.table),
                 "setup runs by keys whatever the pointer service does");
    IgnoreStatus(service_->SetOutput(service_, &output_.table, 1),
                 "setup runs by keys whatever the pointer service does");
    IgnoreStatus(service_->Start(service_), "setup runs by keys whatever the pointer service does");
  }
  if (!frame_) {
    frame_ = &runtime_.content().Add<CMouseCursor>(*service_).view();
    frame_->SetBackgroundColour(frame_colour);
  }
  return EFI_SUCCESS;
}

EFI_STATUS CMousePointer::ToggleMousePointer() {
  RETURN_IF_ERROR(InitMousePointer());
  cursor_shown_ = !service_->Enabled;
  cursor_shown_ ? Show() : Hide();
  return EFI_SUCCESS;
}

void CMousePointer::ShowKeyboard(KeyboardLayout layout) {
  if (EFI_ERROR(InitMousePointer())) return;
  IgnoreStatus(service_->SetLayout(service_, layout), "a layout that the service refuses leaves the one it shows");
  if (service_->Enabled) return BringToFront();
  Show();
  keyboard_shown_ = true;
}

void CMousePointer::HideMouseWindow() {
  if (keyboard_shown_) Hide();
  if (service_)
    IgnoreStatus(service_->SetLayout(service_, KeyboardLayout::kDefault),
                 "a layout that the service refuses leaves the one it shows");
}

bool CMousePointer::IsBeingDragged() const { return Cursor() && Cursor()->IsDragging(); }

void CMousePointer::Show() {
  IgnoreStatus(service_->Show(service_), "a window that the service cannot show stays hidden");
  frame_->SetVisible(true);
  if (auto picture = Bitmap::Create(WindowOf(*service_).GetSize()); picture && !picture->IsEmpty()) {
    auto* pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(picture->Samples().data());
    IgnoreStatus(service_->GetPicture(service_, &pixels),
                 "a picture that the service cannot give leaves the bitmap blank");
    Cursor()->UpdateMouseCursorView(std::move(*picture));
  }
  BringToFront();
}

void CMousePointer::Hide() {
  cursor_shown_ = keyboard_shown_ = false;
  if (service_ && service_->Enabled)
    IgnoreStatus(service_->Hide(service_), "a window that the service cannot hide is drawn over by the page");
  if (frame_) frame_->SendToBack();
}

void CMousePointer::BringToFront() {
  if (frame_) frame_->BringToFront();
}

bool CMousePointer::HitTestMouseCursor(Point point) {
  if (!service_) return false;
  const bool inside = service_->Enabled && IsInWindow(point);
  IgnoreStatus(service_->SetPointer(service_, inside ? &filtered_input_.table : nullptr),
               "setup runs by keys whatever the pointer service does");
  return inside;
}

CMouseCursor* CMousePointer::Cursor() const { return frame_ ? frame_->ControllerAs<CMouseCursor>() : nullptr; }

bool CMousePointer::IsInWindow(Point point) const {
  const Rect window = WindowOf(*service_);
  return window.Contains(point) && point.x != window.x && point.y != window.y && !IsBeingDragged();
}

EFI_STATUS CMousePointer::ReadPosition(uint32_t* x, uint32_t* y, uint32_t* z) const {
  if (!service_->Enabled) return EFI_UNSUPPORTED;
  if (!EFI_ERROR(input_->GetPosition(input_, x, y, z)) && IsInWindow({static_cast<int>(*x), static_cast<int>(*y)})) {
    return EFI_SUCCESS;
  }
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS CMousePointer::ReadPicture(const Rect& part, Pixel* pixels) const {
  const Bitmap* picture = Cursor()->Picture();
  if (!picture || !picture->Bounds().Contains(part)) return EFI_NOT_FOUND;
  for (int y = part.y; y < part.Bottom(); ++y)
    pixels = std::ranges::copy(picture->Run({part.x, y}, part.width), pixels).out;
  return EFI_SUCCESS;
}

EFI_STATUS CMousePointer::DrawPicture(const Rect& part, const Pixel* pixels) {
  if (part.IsEmpty()) return EFI_SUCCESS;
  auto picture = Bitmap::Create(WindowOf(*service_).GetSize());
  if (!picture) return picture.status();
  if (part != picture->Bounds()) {
    if (const Bitmap* earlier = Cursor()->Picture(); earlier && earlier->GetSize() == picture->GetSize()) {
      std::ranges::copy(earlier->Samples(), picture->Samples().begin());
    } else if (on_new_picture) {
      on_new_picture();
    }
  }
  for (int y = part.y; y < part.Bottom(); ++y, pixels += part.width) {
    std::copy_n(pixels, part.width, picture->Run({part.x, y}, part.width).begin());
  }
  frame_->SetVisible(true);
  Cursor()->UpdateMouseCursorView(std::move(*picture));
  return EFI_SUCCESS;
}

}  // namespace vantrel::gui
