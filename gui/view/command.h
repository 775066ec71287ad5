#pragma once

#include <cstdint>

namespace vantrel::gui {

// What controls and their containers tell each other: up the tree with BubbleCommand, down with BroadcastCommand.
enum class Command : uint32_t {
  // A child that was raised above its siblings is done; put the children back into their layout's order.
  kRestoreOrder = 3,

  // A navigation key that the focused control has no use for.
  kLeft = 0x9006,
  kRight = 0x9007,
  kUp = 0x9008,
  kDown = 0x9009,
  kTab = 0x900D,
  kPageUp = 0x9010,
  kPageDown = 0x9011,
  kHome = 0x9012,
  kEnd = 0x9013,

  // Scroll the view that last gained the focus into sight, at once.
  kRevealFocus = 0x900C,
  kCollapseAll = 0x900E,
  kExpandAll = 0x900F,

  // What happened to a descendant.
  kFocusGained = 0x10001,
  kFocusLost = 0x10002,
  kPointerEntered = 0x10003,
  kPointerLeft = 0x10004,
  kPopupClosed = 0x10009,
};

}  // namespace vantrel::gui
