#pragma once

#include "textui/controls/text_control.h"
#include "textui/screen/painter.h"

namespace vantrel::textui {

// A block of text, wrapped to its width. Lines below its bounds are not drawn.
class MemoControl : public TextControl {
 public:
  explicit MemoControl(TextUi& ui);

  void Draw() override;

  const Text& text() const { return text_; }
  void SetText(TextView text) { text_ = text; }
  // EFI_INVALID_PARAMETER for a value without a name, which changes nothing.
  EFI_STATUS SetAlignment(Alignment alignment);

  // The lines that the text needs at the present width.
  int GetControlHeight() const;

 private:
  Text text_;
  Alignment alignment_ = Alignment::kLeft;
};

}  // namespace vantrel::textui
