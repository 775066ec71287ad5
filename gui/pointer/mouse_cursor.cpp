#include "gui/pointer/mouse_cursor.h"

#include <algorithm>

#include "gui/runtime/runtime.h"
#include "gui/theme.h"
#include "platform/result.h"

namespace vantrel::gui {
namespace {

constexpr int kBorder = 2;
constexpr int kStripsPerPictureHeight = 5;

int KeepWithin(int position, int size, int room) { return std::max(0, std::min(position, room - size)); }

}  // namespace

Rect WindowOf(MOUSE_CURSOR_PROTOCOL& service) {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  IgnoreStatus(service.GetPosition(&service, 0, &y, &x),
               "a window that does not say where it is is taken to be at the corner");
  IgnoreStatus(service.GetSize(&service, &width, &height), "a window that does not say its size is taken to have none");
  const auto limited = [](uint32_t value) { return static_cast<int>(std::min<uint32_t>(value, kMaxRasterSide)); };
  return {limited(x), limited(y), limited(width), limited(height)};
}

CMouseCursor::CMouseCursor(CView& view, MOUSE_CURSOR_PROTOCOL& service)
    : CViewController(view), service_(service), image_(view.AddChild()), drag_(view) {
  for (CView* part : {&view, &image_}) {
    part->SetFocusable(true);
    part->SetAcceptsPointer(true);
  }
  image_.SetBackgroundColour(theme::kCursorGround);
  image_.ShowBackgroundImage(true);
}

void CMouseCursor::UpdateMouseCursorView(Bitmap picture) {
  const Rect window = WindowOf(service_);
  if (window.height != 0) strip_height_ = window.height / kStripsPerPictureHeight;
  view().SetFrame(Rect::FromEdges(window.x - kBorder, window.y - strip_height_, window.Right() + kBorder,
                                  window.Bottom() + kBorder));
  image_.SetFrame(Rect::At({kBorder, strip_height_}, window.GetSize()));

  // The fourth byte of a Blt pixel means nothing.
  for (Pixel& pixel : picture.Samples()) pixel |= kBlack.argb;
  image_.SetBackgroundImageFromBuffer(ElementBytes(picture.Samples()), MOUSE_CURSOR_PROTOCOL::kGuid);
  image_.SetNeedsRender();
}

void CMouseCursor::OnPointerDown(const PointerEvent& event) {
  if (event.under != &view()) return;
  view().BringToFront();
  drag_.Begin();
}

void CMouseCursor::OnPointerUp(const PointerEvent& /*event*/) {
  drag_.End();
  const Rect frame = view().GetBounds();
  const Size screen = runtime().screen_size();
  view().SetPosition(
      {KeepWithin(frame.x, frame.width, screen.width), KeepWithin(frame.y, frame.height, screen.height)});
  IgnoreStatus(service_.SetPosition(&service_, 0, image_.GetAbsoluteY(), image_.GetAbsoluteX()),
               "the service draws the pointer where it last took it");
}

}  // namespace vantrel::gui
