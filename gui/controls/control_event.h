#pragma once

#include <functional>

#include "gui/values/control_value.h"
#include "gui/view/key_event.h"
#include "platform/key_action.h"

namespace vantrel::gui {

// What the owner knows a control by. The control never looks behind it; null is none.
using Tag = void*;

enum class EventCode : uint8_t {
  kActivate,       // A click, Enter or a committed change; `value` has the new value, index, order or sub-action.
  kBack,           // Esc, or a list that was dismissed.
  kKey,            // Any other key that the control leaves to its owner.
  kTick,           // A period of the control's timer is over.
  kPauseRefresh,   // An editor is open, and a refresh would disturb it.
  kResumeRefresh,  // It is closed again.
  kFocusGained,
  kFocusLost,
  kPointerEntered,
  kPointerLeft,
  kFocusMoved,     // Into a panel; with kFocusMovedMark as `value`, out of a panel or onto a tree node.
  kRememberFocus,  // `focused` has the tag of the control that holds the focus of a setup page.
  kEditStarted,
  kTextClicked,
};

inline constexpr uint64_t kFocusMovedMark = 3;

// What a control tells its owner.
struct ControlEvent {
  // Enter activates, and Esc goes back.
  static ControlEvent ForKey(const KeyEvent& key) {
    if (key.action == KeyAction::kSelect) return {.code = EventCode::kActivate, .key = key};
    return {.code = key.action == KeyAction::kEscape ? EventCode::kBack : EventCode::kKey, .key = key};
  }

  EventCode code = EventCode::kActivate;
  ControlValue value = {};
  Tag focused = nullptr;
  KeyEvent key;

  // The owner may set this: whether a page's key was used.
  bool handled = false;
};

// It may remove the control that calls it, and may run a modal loop.
using OwnerCallback = std::function<void(Tag tag, ControlEvent& event)>;

}  // namespace vantrel::gui
