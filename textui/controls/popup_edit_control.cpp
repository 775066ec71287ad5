#include "textui/controls/popup_edit_control.h"

#include <algorithm>

#include "textui/screen/color_sequence.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

// The prompt starts after the corner and one cell of the border.
constexpr int kPromptIndent = 2;

}  // namespace

PopupEditControl::PopupEditControl(TextUi& ui, TextView prompt, TextView text, uint8_t max_length, bool password)
    : PopupFrame(ui), editor_(ui.engine.hooks, text, max_length, password) {
  SetTitle(StripColorCodes(prompt));
  const int width =
      std::min(std::max<int>(Columns(title()), max_length) + kSidePadding, ui.screen.columns() - kScreenMargin);
  title_rows_ = std::max(1, static_cast<int>(ui.layout.WordWrapString(title(), width - kPromptIndent - 1).size()));
  // A screen too narrow for the box leaves it a field of at least one column.
  const int text_rows = max_length / std::max(width - 2, 1) + 1;
  SetDimensions({width, title_rows_ + text_rows + 1});
}

void PopupEditControl::DrawTitle(int row) {
  const Rect area{bounds().x + kPromptIndent, row, bounds().width - kPromptIndent - 1, title_rows_};
  ui().painter.DrawTextBlock(area, title(), kKeepAttribute);
}

void PopupEditControl::Draw() {
  PopupFrame::Draw();
  const Rect& box = bounds();
  const Rect field{box.x + 1, box.y + title_rows_, box.width - 2, box.height - title_rows_ - 1};
  ui().painter.DrawTextBlock(field, editor_.Shown(), attribute());
}

void PopupEditControl::HandleAction(const Action& action) {
  editor_.HandleAction(action);
  if (!on_done) return;
  if (action.code == KeyAction::kSelect) on_done(&editor_.text());
  if (action.code == KeyAction::kEscape) on_done(nullptr);
}

}  // namespace vantrel::textui
