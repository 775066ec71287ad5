#include "gui/runtime/event_manager.h"

#include "gui/runtime/runtime.h"
#include "platform/key_input.h"

namespace vantrel::gui {

void CEventManager::RunMainLoop() {
  main_exit_ = false;
  while (!main_exit_) RunPass(Pass::kMain);
}

void CEventManager::RunModalLoop() {
  modal_exit_ = false;
  while (!modal_exit_) RunPass(Pass::kModal);
}

void CEventManager::RunSinglePass() {
  RunPass(Pass::kModal);
  modal_exit_ = true;
}

void CEventManager::RunPass(Pass pass) {
  const bool is_main = pass == Pass::kMain;
  ++pass_depth_;
  runtime_.focus().RunAfterMove();
  // A dialog may open in the middle of a batch.
  runtime_.layouts().Flush();
  runtime_.renderer().Render(runtime_.root());
  runtime_.animations().Tick();
  PollKeys();
  PollPointer();
  runtime_.timers().Poll();
  if (is_main && hooks_.after_input) hooks_.after_input();
  if (is_main && hooks_.apply_hii_notifications) hooks_.apply_hii_notifications();
  runtime_.updates().Process();
  if (is_main && pointer_source_) pointer_source_->Serve();
  if (--pass_depth_ == 0) runtime_.DestroyRetiredViews();
}

void CEventManager::PollKeys() {
  if (const auto key = HasKeyCodeProtocol() ? ReadKeyAndDiscardRest() : ReadKey()) BroadcastKey(*key);
}

void CEventManager::BroadcastKey(const KEY_CODE_DATA& key) {
  last_key_ = key;
  // The hook gets a copy: a hot key may open a dialog, whose loop reads further keys.
  const KEY_CODE_DATA copy = key;
  runtime_.focus().OnKey(KeyEvent(hooks_.map_key(copy), key));
}

void CEventManager::ClearFocusTargets() { runtime_.focus().ClearFocusable(!main_exit_); }

void CEventManager::ForgetLeftButton() {
  if (pointer_.button == PointerButton::kLeft) pointer_.button = PointerButton::kNone;
}

void CEventManager::PollPointer() {
  if (!pointer_source_) return;
  const auto state = pointer_source_->ReadPointerState();
  if (!state) return;
  if (state->button == PointerButton::kWheelUp || state->button == PointerButton::kWheelDown) {
    runtime_.pointer().OnWheel(state->position);
    // Without the last key's modifiers: after one Shift+Tab they would leave the wheel dead until the next key.
    return BroadcastKey({.ScanCode = state->button == PointerButton::kWheelUp ? SCAN_UP : SCAN_DOWN,
                         .KeyToggleState = last_key_.KeyToggleState});
  }
  const PointerButton earlier = std::exchange(pointer_, *state).button;
  if (pointer_sprite_) pointer_sprite_->SetPosition(pointer_.position);
  DispatchButton(earlier);
}

// No view has a use for the right button; all that it does is end a left press.
void CEventManager::DispatchButton(PointerButton earlier) {
  CPointerDispatcher& dispatcher = runtime_.pointer();
  const PointerButton button = pointer_.button;
  const bool left_changed = (button == PointerButton::kLeft) != (earlier == PointerButton::kLeft);

  // The position is read anew each time: a handler may have run a dialog, during which the pointer moved on.
  if (button == PointerButton::kThird) dispatcher.OnThirdButton(pointer_.position);
  if (left_changed && button == PointerButton::kLeft) dispatcher.OnLeftDown(pointer_.position);
  if (left_changed && button != PointerButton::kLeft) dispatcher.OnLeftUp(pointer_.position);
  if (button == PointerButton::kNone || (button == earlier && button != PointerButton::kThird)) {
    dispatcher.OnPointerMove(pointer_.position);
  }
}

}  // namespace vantrel::gui
