#pragma once

#include <functional>

#include "gui/controls/text_control.h"

namespace vantrel::gui {

// A row of a drop list. It never has the focus itself; its list highlights it. It grows with a text that wraps, unless
// it keeps to one line, where a text too long for it ends in an ellipsis.
class COptionItemControl : public CTextControl {
 public:
  explicit COptionItemControl(CView& view);

  void SetChoiceCallback(std::function<void()> callback) { on_choice_ = std::move(callback); }
  bool IsHighlighted() const { return highlighted_; }
  void SetHighlighted(bool highlighted);
  void SetOneLine(bool on);

  void Activate() override;
  void BindValue(ControlValue value) override;
  void UpdateStateColours() override;

  void OnClick(const PointerEvent& event) override { Activate(); }

 protected:
  void OnApplyProperties(const CScaledStyle& style) override;

 private:
  void FitText();

  std::function<void()> on_choice_;
  int styled_height_ = 0;
  bool highlighted_ = false;
  bool one_line_ = false;
};

// Such a row on its own, as wide as its parent, which takes the focus and calls on_activate.
class CFocusableOptionItemControl final : public COptionItemControl {
 public:
  explicit CFocusableOptionItemControl(CView& view);

  bool OnKey(const KeyEvent& key) override;
};

}  // namespace vantrel::gui
