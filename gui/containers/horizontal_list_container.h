#pragma once

#include "gui/containers/list_container.h"

namespace vantrel::gui {

// A scrolling row, such as a strip of tabs. Left and right move the focus along it, round and round unless its style
// says otherwise.
class CHorizontalListContainer final : public CListContainer {
 public:
  explicit CHorizontalListContainer(CView& view) : CListContainer(view, Orientation::kHorizontal) {}

  bool OnKey(const KeyEvent& key) override;
  void OnCommand(Command command) override;

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  bool Step(Direction direction);
  void LeaveLeft();
  bool RevealAndFocus(CView* target);

  bool activate_on_focus_ = false;
  bool no_wrap_ = false;
  bool leaving_ = false;
};

}  // namespace vantrel::gui
