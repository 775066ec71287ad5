#include "tests/simulator/keyboard.h"

#include <utility>

#include "platform/result.h"
#include "tests/simulator/event_queue.h"
#include "tests/simulator/handle_database.h"

namespace vantrel::sim {
namespace {

// A state of 0 in a registration matches every state.
bool Matches(const EFI_KEY_DATA& wanted, const EFI_KEY_DATA& key) {
  const auto [shift, toggle] = wanted.KeyState;
  return wanted.Key == key.Key && (shift == 0 || shift == key.KeyState.KeyShiftState) &&
         (toggle == 0 || toggle == key.KeyState.KeyToggleState);
}

}  // namespace

void Keyboard::PowerOn(EFI_SYSTEM_TABLE& table, HandleDatabase& handles) {
  keys_.clear();
  unannounced_.clear();
  watchers_.clear();
  set_toggle_state(0);

  const auto signal_if_key = [this](EFI_EVENT event) {
    if (!keys_.empty()) IgnoreStatus(events_.SignalEvent(event), "the watcher's event is open while it waits");
  };
  input_.WaitForKey = events_.CreateForDevice(EVT_NOTIFY_WAIT, TPL_NOTIFY, signal_if_key);
  input_ex_.WaitForKeyEx = events_.CreateForDevice(EVT_NOTIFY_WAIT, TPL_NOTIFY, signal_if_key);
  interrupt_ =
      events_.CreateForDevice(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, [this](EFI_EVENT) { NotifyWatchers(); });

  Serve<&Keyboard::Reset>(this, input_.Reset, "resetting the keyboard", TPL_NOTIFY);
  Serve<&Keyboard::ReadKeyStroke>(this, input_.ReadKeyStroke, "ReadKeyStroke", TPL_NOTIFY);
  Serve<&Keyboard::Reset>(this, input_ex_.Reset, "resetting the keyboard", TPL_NOTIFY);
  Serve<&Keyboard::ReadKeyStrokeEx>(this, input_ex_.ReadKeyStrokeEx, "ReadKeyStrokeEx", TPL_NOTIFY);
  Serve<&Keyboard::SetState>(this, input_ex_.SetState, "SetState", TPL_NOTIFY);
  Serve<&Keyboard::RegisterKeyNotify>(this, input_ex_.RegisterKeyNotify, "RegisterKeyNotify", TPL_NOTIFY);
  Serve<&Keyboard::UnregisterKeyNotify>(this, input_ex_.UnregisterKeyNotify, "UnregisterKeyNotify", TPL_NOTIFY);

  table.ConIn = &input_;
  table.ConsoleInHandle = handles.Install(nullptr, &input_);
  handles.Install(table.ConsoleInHandle, &input_ex_);
}

void Keyboard::Press(Key key) {
  const HostScope host;
  keys_.push_back({key.key, {key.shift | EFI_SHIFT_STATE_VALID, toggle_state_}});
  unannounced_.push_back(keys_.back());
  // The watchers are firmware code, so they run when the machine next does.
  IgnoreStatus(events_.SetTimer(interrupt_, TimerRelative, 0),
               "the interrupt's timer is the keyboard's own, and open for its life");
}

EFI_STATUS Keyboard::Reset(bool) {
  keys_.clear();
  return EFI_SUCCESS;
}

EFI_STATUS Keyboard::ReadKeyStroke(EFI_INPUT_KEY* key) {
  if (!key) return EFI_INVALID_PARAMETER;
  EFI_KEY_DATA data;
  const EFI_STATUS status = ReadKeyStrokeEx(&data);
  if (status == EFI_SUCCESS) *key = data.Key;
  return status;
}

EFI_STATUS Keyboard::ReadKeyStrokeEx(EFI_KEY_DATA* key) {
  if (!key) return EFI_INVALID_PARAMETER;
  if (keys_.empty()) {
    ++empty_reads_;
    processor_.Poll();
    *key = {{}, {EFI_SHIFT_STATE_VALID, toggle_state_}};
    return EFI_NOT_READY;
  }
  *key = keys_.front();
  keys_.pop_front();
  return EFI_SUCCESS;
}

EFI_STATUS Keyboard::SetState(const uint8_t* toggle_state) {
  if (!toggle_state) return EFI_INVALID_PARAMETER;
  if (!(*toggle_state & EFI_TOGGLE_STATE_VALID)) return EFI_UNSUPPORTED;
  toggle_state_ = *toggle_state;
  return EFI_SUCCESS;
}

EFI_STATUS Keyboard::RegisterKeyNotify(const EFI_KEY_DATA* key, EFI_KEY_NOTIFY_FUNCTION notify, void** handle) {
  if (!key || !notify || !handle) return EFI_INVALID_PARAMETER;
  *handle = NewToken();
  watchers_[*handle] = {*key, notify};
  return EFI_SUCCESS;
}

EFI_STATUS Keyboard::UnregisterKeyNotify(void* handle) {
  return watchers_.erase(handle) != 0 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

void Keyboard::NotifyWatchers() {
  for (EFI_KEY_DATA& key : std::exchange(unannounced_, {})) {
    for (const auto& [handle, watcher] : std::map(watchers_)) {
      if (!watchers_.contains(handle) || !Matches(watcher.key, key)) continue;
      const FirmwareScope firmware;
      IgnoreStatus(watcher.notify(&key), "a notification's answer changes nothing for the keyboard");
    }
  }
}

}  // namespace vantrel::sim
