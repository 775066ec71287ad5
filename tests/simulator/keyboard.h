#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/uefi/text_input.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class EventQueue;
class HandleDatabase;
class Processor;

// A key stroke: `SCAN_F10`, `u'y'`, or `{SCAN_DELETE, EFI_LEFT_CONTROL_PRESSED}`.
struct Key {
  // NOLINTBEGIN(google-explicit-constructor)
  Key(uint16_t scan_code, uint32_t shift_state = 0) : key{scan_code, CHAR_NULL}, shift(shift_state) {}
  Key(char16_t character, uint32_t shift_state = 0) : key{SCAN_NULL, character}, shift(shift_state) {}
  // NOLINTEND(google-explicit-constructor)

  EFI_INPUT_KEY key;
  uint32_t shift;
};

// The console's input. Both of its protocols read from one queue.
class Keyboard {
 public:
  Keyboard(Processor& processor, EventQueue& events) : processor_(processor), events_(events) {}

  void PowerOn(EFI_SYSTEM_TABLE& table, HandleDatabase& handles);

  void Press(Key key);

  size_t unread_keys() const { return keys_.size(); }
  // The reads that found no key; a polling loop makes one in each pass.
  size_t empty_reads() const { return empty_reads_; }
  uint8_t toggle_state() const { return toggle_state_; }
  void set_toggle_state(uint8_t state) { toggle_state_ = state | EFI_TOGGLE_STATE_VALID; }

 private:
  struct Watcher {
    EFI_KEY_DATA key;
    EFI_KEY_NOTIFY_FUNCTION notify;
  };

  EFI_STATUS Reset(bool extended);
  EFI_STATUS ReadKeyStroke(EFI_INPUT_KEY* key);
  EFI_STATUS ReadKeyStrokeEx(EFI_KEY_DATA* key);
  EFI_STATUS SetState(const uint8_t* toggle_state);
  EFI_STATUS RegisterKeyNotify(const EFI_KEY_DATA* key, EFI_KEY_NOTIFY_FUNCTION notify, void** handle);
  EFI_STATUS UnregisterKeyNotify(void* handle);
  void NotifyWatchers();

  Processor& processor_;
  EventQueue& events_;
  Interface<EFI_SIMPLE_TEXT_INPUT_PROTOCOL, Keyboard> input_{this};
  Interface<EFI_SIMPLE_TEXT_INPUT_EX_PROTOCOL, Keyboard> input_ex_{this};
  std::deque<EFI_KEY_DATA> keys_;
  std::vector<EFI_KEY_DATA> unannounced_;
  std::map<void*, Watcher> watchers_;
  EFI_EVENT interrupt_ = nullptr;
  uint8_t toggle_state_ = 0;
  size_t empty_reads_ = 0;
};

}  // namespace vantrel::sim
