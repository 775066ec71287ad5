#pragma once

#include "gui/containers/measured_container.h"
#include "gui/layouts/flow_layout.h"

namespace vantrel::gui {

// A group of items that flow in rows, such as the prompt and the value of a setting. While one of them has the focus
// or the pointer, it shows the focus image of its style or else, behind them, the background colour of that look.
class CPanelContainer final : public CMeasuredContainer {
 public:
  // The focus came into the panel, or went out of it.
  std::function<void(bool entered)> on_focus_moved;

  explicit CPanelContainer(CView& view);

  void UpdateStateColours() override;

  void Draw(Canvas& canvas) override;
  Rect OpaquePart() const override;
  bool OnKey(const KeyEvent& key) override { return false; }
  void OnWidthChanged() override;
  void OnCommand(Command command) override;

 protected:
  bool HasOwner() const override { return on_focus_moved || CMeasuredContainer::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  void OnNavigation(Command command);
  // For one of the two flags below.
  void SetState(bool& flag, bool value);
  Color HighlightColour() const;
  // Where the highlight is drawn, in the panel's coordinates.
  Rect HighlightBar() const;

  CFlowLayout& layout_;
  PanelMode mode_ = PanelMode::kPassOn;
  bool focus_inside_ = false;
  bool pointer_inside_ = false;
};

}  // namespace vantrel::gui
