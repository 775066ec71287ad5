#pragma once

#include "gui/containers/list_container.h"

namespace vantrel::gui {

// A scrolling column of rows. It takes the arrow, page, Home and End keys for them, and keeps the focus in sight.
class CVerticalListContainer final : public CListContainer {
 public:
  explicit CVerticalListContainer(CView& view) : CListContainer(view, Orientation::kVertical) {}

  // Scrolls to the end, and has the focus enter at the last row next time. The focus itself stays where it is.
  void ShowLastItem();

  bool OnKey(const KeyEvent& key) override;
  void OnCommand(Command command) override;

 private:
  void Step(Direction direction);
  // These give the view nearest to that end that can take the focus.
  CView* ScrollToStart();
  CView* ScrollToEnd();
  void TurnPage(Direction direction);
  int PageLength(Direction direction) const;
  CView* FindFirstFocusableInSight() const;
  CView* FindLastFocusableInSight() const;
  // The nearest view that can take the focus, from the shown item that reaches past that edge of the sight on.
  CView* FindFocusableBeyondSight(Direction direction) const;
  void RevealFocus();
};

}  // namespace vantrel::gui
