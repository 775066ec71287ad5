#pragma once

#include <functional>

#include "textui/controls/line_editor.h"
#include "textui/controls/popup_frame.h"

namespace vantrel::textui {

// One edit field in a popup of its own, under a prompt.
class PopupEditControl : public PopupFrame {
 public:
  PopupEditControl(TextUi& ui, TextView prompt, TextView text, uint8_t max_length, bool password);

  void Draw() override;
  void HandleAction(const Action& action) override;

  // For a box that draws its fields itself.
  const LineEditor& editor() const { return editor_; }

  // Gets the text at Enter, and null at Esc.
  std::function<void(const Text* text)> on_done;

 private:
  void DrawTitle(int row) override;

  LineEditor editor_;
  int title_rows_ = 1;
};

}  // namespace vantrel::textui
