/*
 * Wraps its text anew whenever it is drawn or measured, so a new text or width needs no further
 * step. An owner can set the width, ask for the height, and then set the final bounds.
 */
#include "textui/controls/memo_control.h"

#include "textui/input/control_hooks.h"
#include "textui/text_ui.h"

namespace vantrel::textui {

MemoControl::MemoControl(TextUi& ui) : TextControl(ui) {
  SetAttributes(EFI_BLACK, HookGetColorScheme(ui.engine.hooks).memo_background);
}

void MemoControl::Draw() {
  if (text_.empty()) return;
  const Rect& area = bounds();
  const std::vector<Text> lines = ui().layout.WordWrapString(text_, area.width);
  ui().painter.FillScreenRect(area, attribute());
  for (int i = 0; i < area.height && i < std::ssize(lines); ++i) {
    ui().painter.DrawStringAligned(area.x, area.x + area.width, area.y + i, alignment_, lines[i], attribute());
  }
}

EFI_STATUS MemoControl::SetAlignment(Alignment alignment) {
  // The value may come from a cast, as in PopupControl, and lie past the last name.
  if (alignment > Alignment::kRight) return EFI_INVALID_PARAMETER;
  alignment_ = alignment;
  return EFI_SUCCESS;
}

int MemoControl::GetControlHeight() const {
  return static_cast<int>(ui().layout.WordWrapString(text_, bounds().width).size());
}

}  // namespace vantrel::textui
