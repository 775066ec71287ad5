#pragma once

#include "gui/text/label.h"

namespace vantrel::gui {

// A box with a text, above the pages. It starts hidden; whoever fills it also places and shows it.
class CToolTip final : public CViewController {
 public:
  // Around the label, on every side.
  static constexpr int kBorder = 3;

  explicit CToolTip(CView& view);

  // Wraps the text at the box's width and makes the box as high as it needs.
  void SetToolTipText(TextView text);
  CLabel& label() const { return label_; }

  void OnWidthChanged() override;

 private:
  CLabel& label_;
};

}  // namespace vantrel::gui
