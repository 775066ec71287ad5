#pragma once

#include "platform/protocols/post_services.h"

namespace vantrel::textui {

struct TextUi;

// Runs until an entry without a callback is chosen (EFI_SUCCESS), or the menu is left (EFI_ABORTED): by the hot key of
// a kExitKey entry, or by Esc when it has none. `selection` is the entry under the cursor, as an index into `items`.
// A null handle stands for the driver's own strings.
EFI_STATUS TextShowMenu(TextUi& ui, EFI_HII_HANDLE handle, EFI_STRING_ID title, EFI_STRING_ID legend, LIST_ITEM* items,
                        uint16_t item_count, uint16_t* selection);

}  // namespace vantrel::textui
