#pragma once

#include <functional>

#include "gui/runtime/pointer_source.h"
#include "gui/view/view_ref.h"
#include "platform/key_action.h"

namespace vantrel::gui {

class CRuntime;

// What the loop needs from the layers that it knows nothing of.
struct LoopHooks {
  std::function<KeyAction(const KEY_CODE_DATA&)> map_key = MapKeyToAction;
  // Each pass of the main loop calls these two, where they are set, once it has read the input and fired the timers; a
  // modal loop does not. The first is where the application takes away what that input has closed.
  std::function<void()> after_input;
  std::function<void()> apply_hii_notifications;
};

// The polling loop in which all of the graphical setup runs. A pass paints what changed, steps the animations, reads
// one key and the pointer, fires timers and runs deferred calls.
class CEventManager {
 public:
  CEventManager(CRuntime& runtime, LoopHooks hooks) : runtime_(runtime), hooks_(std::move(hooks)) {}

  // Until ExitMainLoop; one called before the loop starts does not count.
  void RunMainLoop();
  void ExitMainLoop() { main_exit_ = true; }

  // For a dialog, from inside a handler. All modal loops share one exit flag: ending the inner one ends the one around
  // it too, at the end of its pass, so a page that outlasts its dialogs runs its loop again.
  void RunModalLoop();
  void ExitModalLoop() { modal_exit_ = true; }
  // A modal loop that ends itself after one pass: shows progress during a long operation.
  void RunSinglePass();

  // Empties the focus order. Once the main loop is ending, the focused control is not told.
  void ClearFocusTargets();

  // Null for none. It must outlive the loops.
  void SetPointerSource(CPointerSource* source) { pointer_source_ = source; }
  // This view is kept at the pointer's position.
  void SetPointerSprite(CView* sprite) { pointer_sprite_ = sprite; }
  Point pointer_position() const { return pointer_.position; }
  // The next report with the left button down is a new press, and one without it no release.
  void ForgetLeftButton();

 private:
  enum class Pass : uint8_t { kMain, kModal };

  void RunPass(Pass pass);
  void PollKeys();
  void BroadcastKey(const KEY_CODE_DATA& key);
  void PollPointer();
  void DispatchButton(PointerButton earlier);

  CRuntime& runtime_;
  LoopHooks hooks_;
  CPointerSource* pointer_source_ = nullptr;
  CViewRef pointer_sprite_;
  // Its toggle state goes with a wheel step.
  KEY_CODE_DATA last_key_{};
  PointerState pointer_;
  int pass_depth_ = 0;
  bool main_exit_ = false;
  bool modal_exit_ = false;
};

}  // namespace vantrel::gui
