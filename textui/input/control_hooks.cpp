#include "textui/input/control_hooks.h"

#include <utility>

namespace vantrel::textui {
namespace {

constexpr std::pair<uint32_t, KeyAction> kActionOfEventKind[] = {
    {1, KeyAction::kEscape},      {2, KeyAction::kPointerClick}, {4, KeyAction::kSelect},
    {6, KeyAction::kPointerDown}, {9, KeyAction::kPointerUp},
};

constexpr ColorScheme kStandardColors = {
    .memo_background = 0x70,
    .memo_foreground = 0x08,
    .others = {0x70, 0x01, 0x70, 0x0F, 0x70, 0x01, 0x70, 0x0F, 0x01, 0x10, 0x0F},
    .popup_foreground = 0x0F,
    .popup_background = 0x10,
};

}  // namespace

KeyAction HookMapKeyToAction(const engine::HookTable& hooks, const KEY_CODE_DATA& key) {
  return hooks.RunHook(HOOK_MAP_KEY_TO_ACTION, MapKeyToAction, key);
}

KeyAction HookMapMouseEventToAction(const engine::HookTable& hooks, const PointerEvent* event) {
  return hooks.RunHook(HOOK_MOUSE_EVENT_TO_ACTION, MapMouseEventToAction, event);
}

ColorScheme HookGetColorScheme(const engine::HookTable& hooks) {
  ColorScheme colors{};
  hooks.RunHook(HOOK_GET_COLOR_SCHEME, GetColorScheme, colors);
  return colors;
}

KeyAction MapMouseEventToAction(const PointerEvent* event) {
  for (const auto& [kind, action] : kActionOfEventKind) {
    if (event && event->kind == kind) return action;
  }
  return KeyAction::kNone;
}

void GetColorScheme(ColorScheme& colors) { colors = kStandardColors; }

}  // namespace vantrel::textui
