#pragma once

#include "gui/containers/measured_container.h"
#include "gui/text/label.h"

namespace vantrel::gui {

class CVerticalListContainer;

// One node of a tree that stands in a vertical list: a title row, which shows the bound value, above the child nodes.
// Enter and a click on the title row call on_activate; gaining the focus calls on_focus_change.
class CTreeNodeContainer final : public CMeasuredContainer {
 public:
  explicit CTreeNodeContainer(CView& view);

  CLabel& label() const { return label_; }

  bool IsExpanded() const { return expanded_; }
  void Expand() { SetExpanded(true); }
  void Collapse() { SetExpanded(false); }
  // The nodes that are shown right above and right below this one's title row, if any.
  CTreeNodeContainer* FindPreviousNode() const;
  CTreeNodeContainer* FindNextNode() const;

  void Activate() override { Report(on_activate); }
  void BindValue(ControlValue value) override;
  // Collapses the node. One that is not in the normal state is not shown at all.
  void SetEnableState(EnableState state) override;

  void Draw(Canvas& canvas) override;
  void OnClick(const PointerEvent& event) override;
  void OnThirdButton(const PointerEvent& event) override {}
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnXChanged() override { OnWidthChanged(); }
  void OnWidthChanged() override;
  void OnCommand(Command command) override;

 private:
  struct Pictures {
    Picture collapsed;
    Picture expanded;
    Picture row_icon;
    Picture hovered_row_icon;
  };

  void OnApplyProperties(const CScaledStyle& style) override;

  CTreeNodeContainer* FindParentNode() const;
  CVerticalListContainer* FindList() const;
  CTreeNodeContainer* FindNode(Direction direction) const;
  void SetExpanded(bool expanded);
  void SetShown(bool shown);
  void TurnPage(Direction direction);
  void OnWholeTree(bool expand);

  // In the frame's coordinates.
  Rect TitleRow() const;
  Rect IconArea() const;
  void DrawPicture(Canvas& canvas, const Picture& picture, const Rect& area) const;

  CLabel& label_;
  Pictures pictures_;
  bool expandable_ = false;
  bool expanded_ = false;
  bool pointer_on_icon_ = false;
};

}  // namespace vantrel::gui
