#pragma once

#include <optional>

#include "platform/event.h"
#include "platform/protocols/key_code.h"
#include "platform/scoped.h"

namespace vantrel::textui {

struct TextUi;

// Watches the keyboard during POST, and turns its hot keys into requests in the engine's state.
class PostKeys {
 public:
  explicit PostKeys(TextUi& ui) : ui_(ui) {}

  // Polls at once, and then twice a second.
  void StartPostTimer();
  void StopPostTimer() { timer_.Close(); }
  // Keeps the timer from taking a dialog's keys, and from redrawing the screen under whoever is drawing.
  ScopedValue<bool> PauseTimer() { return {paused_, true}; }
  // A progress popup reads its keys between the calls that update it, so the timer leaves them to it while it is open.
  void LeaveKeysToPopup(bool open) { popup_open_ = open; }

  // Runs HOOK_POLL_POST_KEYS.
  void HookPollPostKeys(EFI_EVENT event = nullptr);
  // That hook's standard entry.
  void PollPostHotKeys();

  // The boot option whose hot key was pressed last.
  std::optional<uint16_t> hot_key_option() const { return hot_key_option_; }

 private:
  void ActOn(const KEY_CODE_DATA& key);
  void AskForBootMenu();
  void LeaveQuietBoot();

  TextUi& ui_;
  bool paused_ = false;
  bool popup_open_ = false;
  bool boot_menu_announced_ = false;
  std::optional<uint16_t> hot_key_option_;
  Event timer_;
};

}  // namespace vantrel::textui
