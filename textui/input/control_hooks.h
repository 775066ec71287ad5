// The hooks through which a board changes how controls read input and how they are coloured.
#pragma once

#include <array>

#include "engine/hooks/hook_table.h"
#include "platform/key_action.h"

namespace vantrel::textui {

// As much of a pointer event as the map reads.
struct PointerEvent {
  uint32_t kind;
};

// Text attributes: a foreground is a low nibble, a background a high one.
struct ColorScheme {
  uint8_t memo_background;
  uint8_t memo_foreground;
  // For controls that a board adds; none of ours reads them.
  std::array<uint8_t, 11> others;
  uint8_t popup_foreground;
  uint8_t popup_background;
};

inline constexpr engine::Hook<KeyAction(KEY_CODE_DATA key)> HOOK_MAP_KEY_TO_ACTION{0xFFFF0007};
inline constexpr engine::Hook<void(ColorScheme& colors)> HOOK_GET_COLOR_SCHEME{0xFFFF0015};
inline constexpr engine::Hook<KeyAction(const PointerEvent* event)> HOOK_MOUSE_EVENT_TO_ACTION{0xFFFF001F};

KeyAction HookMapKeyToAction(const engine::HookTable& hooks, const KEY_CODE_DATA& key);
KeyAction HookMapMouseEventToAction(const engine::HookTable& hooks, const PointerEvent* event);
ColorScheme HookGetColorScheme(const engine::HookTable& hooks);

// The standard entries, beside MapKeyToAction.
KeyAction MapMouseEventToAction(const PointerEvent* event);
void GetColorScheme(ColorScheme& colors);

}  // namespace vantrel::textui
