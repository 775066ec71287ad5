// What the bodies of dialogs are made of. Places and sizes are in layout pixels.
#pragma once

#include "app/core/dialog.h"
#include "gui/controls/drop_list_control.h"
#include "gui/controls/edit_control.h"

namespace vantrel::app {

inline constexpr int kDialogWidth = 64 * gui::theme::kGrid;

// Text that wraps, at the top of a body of kDialogWidth. It is as high as it needs to be.
gui::CTextControl& AddParagraph(Dialog& dialog, Text text);

// A field for a text or a password of at most `longest` characters.
gui::CEditControl& AddField(Dialog& dialog, const Rect& place, gui::ValueKind kind, size_t longest);

// A list that is as high as `place` says, or with a height of 0 as its rows. Esc in it is the dialog's OnBack.
gui::CDropListControl& AddList(Dialog& dialog, const Rect& place, std::function<void(size_t row)> on_choice);
void SetRows(gui::CDropListControl& list, std::vector<Text> rows);

// Moves `lower` under `upper`, which may follow a measured text, and ends the body there.
void EndBodyWith(Dialog& dialog, const gui::CControl& upper, gui::CControl& lower);

}  // namespace vantrel::app
