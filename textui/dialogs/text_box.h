#pragma once

#include "platform/protocols/post_services.h"

namespace vantrel::textui {

struct TextUi;

// A box of labelled one-line fields. Enter on the last writes every field's text back; Esc gives EFI_ABORTED and
// writes nothing. EFI_UNSUPPORTED without a handle, or when the box would not fit the screen.
EFI_STATUS TextShowTextBox(TextUi& ui, EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields,
                           size_t field_count, TEXT_BOX_VALIDATE validate);

}  // namespace vantrel::textui
