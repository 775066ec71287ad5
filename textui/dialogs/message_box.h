// The message boxes behind the POST services. Arguments come from other drivers, and any pointer may be null.
#pragma once

#include "platform/protocols/post_services.h"

namespace vantrel::textui {

struct TextUi;

EFI_STATUS TextMessageBox(TextUi& ui, const char16_t* title, const char16_t* message, uint8_t type, uint8_t* selection);

// Also ends at one of `keys`, which goes to `key_pressed`; without any, a box that has no buttons ends at every key.
// `selection` is written only when a button was chosen.
EFI_STATUS TextMessageBoxEx(TextUi& ui, const char16_t* title, const char16_t* message, const char16_t* legend,
                            uint32_t style, uint8_t type, const EFI_STRING_ID* button_ids, uint16_t button_count,
                            const KEY_SPEC* keys, uint16_t key_count, uint8_t* selection, KEY_SPEC* key_pressed);

}  // namespace vantrel::textui
