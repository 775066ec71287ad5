#include "gui/runtime/runtime.h"

#include "gui/view/screen_controller.h"

namespace vantrel::gui {

Result<std::unique_ptr<CRuntime>> CRuntime::Create(EFI_GRAPHICS_OUTPUT_PROTOCOL& output, LoopHooks hooks) {
  // The renderer's first pass paints the whole screen, so clearing the frame first would only write it twice.
  auto frame = Bitmap::CreateUncleared(CScreenSurface(output).GetSize());
  if (!frame) return frame.status();
  return std::make_unique<CRuntime>(output, std::move(*frame), std::move(hooks));
}

CRuntime::CRuntime(EFI_GRAPHICS_OUTPUT_PROTOCOL& output, Bitmap frame, LoopHooks hooks)
    : surface_(output),
      renderer_(surface_, std::move(frame)),
      content_(root_->Add<CScreenController>().view()),
      events_(*this, std::move(hooks)),
      mouse_pointer_(*this, output) {
  root_->SetSize(screen_size());
  content_.SetSize(screen_size());
}

// The views go first, whatever the order of the members: their controllers sign off from all the rest.
CRuntime::~CRuntime() {
  while (CView* child = root_->GetLastChild()) root_->RemoveChild(*child);
  DestroyRetiredViews();
}

void CRuntime::AttachPointer(POINTER_INPUT_PROTOCOL& input) {
  events_.SetPointerSource(&pointer_device_.emplace(input, screen_size(), mouse_pointer_));
  events_.SetPointerSprite(&pointer_sprite_.view());
  pointer_sprite_.Show();
}

void CRuntime::Retire(std::unique_ptr<CView> view) {
  retired_.push_back(std::move(view));
  focus_.ForgetRemovedViews();
}

void CRuntime::DestroyRetiredViews() {
  // A controller's destructor may remove further views.
  while (!retired_.empty()) std::exchange(retired_, {});
}

}  // namespace vantrel::gui
