// Runs the GUI's loop over an empty page with the on-screen keyboard, and logs what the mouse does.

#include "board/qemu/qemu_board.h"
#include "gui/runtime/runtime.h"
#include "platform/debug.h"
#include "platform/protocols/post_control.h"

namespace vantrel::gui {
namespace {

class LoggingPage final : public CViewController {
 public:
  explicit LoggingPage(CView& view) : CViewController(view) {
    view.SetSize(runtime().screen_size());
    view.SetBackgroundColour({0xFF18202A});
    view.SetAcceptsPointer(true);
  }

  void OnClick(const PointerEvent& event) override {
    runtime().pointer_sprite().SetShape(PointerShape::kHand);
    Debug("check: click %d %d", event.position.x, event.position.y);
  }
};

KeyAction LogKey(const KEY_CODE_DATA& key) {
  Debug("check: key %d %d", key.ScanCode, static_cast<int>(key.UnicodeChar));
  return MapKeyToAction(key);
}

void RunPage(board::Board& /*board*/) {
  // Setup stops the POST key timer before its loop does, as that timer would take console keys, the screen keyboard's
  // too, and drop them. Here no handshake runs to stop it.
  auto* post_control = LocateProtocol<POST_CONTROL_PROTOCOL>();
  if (!post_control || EFI_ERROR(post_control->StopPostTimer())) {
    Debug("check: the POST key timer cannot be stopped");
    return;
  }
  const auto runtime = *CRuntime::Create(*LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(), {.map_key = LogKey});
  runtime->AttachPointer(*LocateProtocol<POINTER_INPUT_PROTOCOL>());
  // As around a boot that returns.
  runtime->pointer_device()->Pause();
  runtime->pointer_device()->Resume();
  runtime->content().Add<LoggingPage>();
  runtime->mouse_pointer().ShowKeyboard(KeyboardLayout::kFull);
  Debug("check: ready");
  runtime->events().RunMainLoop();
}

}  // namespace
}  // namespace vantrel::gui

extern "C" EFI_STATUS EFIAPI PointerCheckEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  vantrel::InitFirmware(image, system_table);
  vantrel::board::RunQemuBoard({.boot_phase = vantrel::gui::RunPage});
}
