#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/text.h"

namespace vantrel::gui {

// The key that is making a text field commit. Other drivers see these values.
enum class TextEntryState : uint8_t { kNone = 0, kPlus = 1, kMinus = 2 };

// What controls need from the application, which they know nothing of. A function that is not set is left out.
struct ControlServices {
  // A control's own word in the user's language. `english` serves where nobody looks strings up.
  Text TextOf(uint16_t id, TextView english) const { return find_string ? find_string(id) : Text(english); }

  // One of the driver's strings.
  std::function<Text(uint16_t id)> find_string;
  // Shows a message box with one button and these of the driver's strings, and waits for it to be closed.
  std::function<void(uint16_t title, uint16_t message)> show_message;
  // Is offered the choice of every drop list. True when a dialog was waiting for it; the list's owner is then not told.
  std::function<bool(size_t index)> take_list_choice;

  TextEntryState text_entry_state = TextEntryState::kNone;
};

}  // namespace vantrel::gui
