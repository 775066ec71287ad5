#pragma once

#include <cstdint>

#include "platform/protocols/key_code.h"

namespace vantrel {

// What a key or a pointer event means to a control, in text mode and in the graphical setup.
enum class KeyAction : uint32_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kUp = 3,
  kDown = 4,
  kPageUp = 5,
  kPageDown = 6,
  kNext = 7,
  kPrevious = 8,
  kSelect = 9,
  kPlus = 10,
  kMinus = 11,
  kBackspace = 12,
  kEscape = 13,
  kAlpha = 14,
  kNumeric = 15,
  kScrollUp = 16,
  kScrollDown = 17,
  kHome = 18,
  kEnd = 19,
  kPointerClick = 20,
  kPointerDown = 21,
  kPointerUp = 22,
  kSpace = 24,
};

// The standard map. A board may replace it in the hook table, so controls ask the hook.
KeyAction MapKeyToAction(const KEY_CODE_DATA& key);

}  // namespace vantrel
