#include "textui/dialogs/message_box.h"

#include <algorithm>

#include "platform/key_input.h"
#include "textui/controls/popup_control.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

constexpr uint16_t kMaxCustomButtons = 4;

struct Outcome {
  std::optional<uint8_t> button;
  std::optional<KEY_SPEC> exit_key;
};

Outcome RunWithExitKeys(TextUi& ui, const MessagePopup& content, std::span<const KEY_SPEC> keys) {
  const bool any_key_ends = keys.empty() && BoxKindOf(content.type) == kBoxNoButtons;
  Outcome outcome;
  PopupControl popup(ui, content);
  popup.on_button = [&](uint8_t button) { outcome.button = button; };
  ActionObject input(ui);
  const OpenPopup open(ui.popups, popup);
  while (true) {
    const Action action = input.WaitForKey();
    popup.HandleAction(action);
    if (std::ranges::any_of(keys, [&](const KEY_SPEC& key) { return MatchKey(action.key, key); })) {
      outcome.exit_key = KeySpecOf(action.key);
    }
    if (any_key_ends || outcome.button || outcome.exit_key) return outcome;
  }
}

}  // namespace

EFI_STATUS TextMessageBox(TextUi& ui, const char16_t* title, const char16_t* message, uint8_t type,
                          uint8_t* selection) {
  const uint8_t button = RunMessagePopup(ui, {.title = ViewOf(title), .message = ViewOf(message), .type = type});
  if (selection) *selection = button;
  return EFI_SUCCESS;
}

EFI_STATUS TextMessageBoxEx(TextUi& ui, const char16_t* title, const char16_t* message, const char16_t* legend,
                            uint32_t style, uint8_t type, const EFI_STRING_ID* button_ids, uint16_t button_count,
                            const KEY_SPEC* keys, uint16_t key_count, uint8_t* selection, KEY_SPEC* key_pressed) {
  const bool custom = BoxKindOf(type) == kBoxCustomButtons;
  if (!SystemTable().ConIn) return EFI_NOT_READY;
  if (!title || !message || ((custom || button_count != 0) && !button_ids) || (key_count != 0 && !keys)) {
    return EFI_INVALID_PARAMETER;
  }
  if (custom && button_count > kMaxCustomButtons) return EFI_UNSUPPORTED;

  if (style & kBoxStyleClearScreen) ui.screen.ClearScreen();
  const MessagePopup content{.title = title,
                             .message = message,
                             .type = type,
                             .status = ViewOf(legend),
                             .color_kind = static_cast<uint8_t>(style),
                             .button_ids = {button_ids, button_count}};
  const Outcome outcome = RunWithExitKeys(ui, content, {keys, key_count});
  if (selection && outcome.button) *selection = *outcome.button;
  if (key_pressed && outcome.exit_key) *key_pressed = *outcome.exit_key;
  return EFI_SUCCESS;
}

}  // namespace vantrel::textui
