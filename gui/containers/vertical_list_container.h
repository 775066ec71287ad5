#pragma once

#include <functional>

#include "gui/containers/list_container.h"

namespace vantrel::gui {

// A scrolling column of rows. It takes the arrow, page, Home and End keys for them, and keeps the focus in sight.
class CVerticalListContainer final : public CListContainer {
 public:
  explicit CVerticalListContainer(CView& view) : CListContainer(view, Orientation::kVertical) {}

  // Scrolls to the end, and has the focus enter at the last row next time. The focus itself stays where it is.
  void ShowLastItem();

  // For a long list that makes its rows only as they come into reach: asked with a y in the items' view, the owner
  // adds rows at the end of those made until they reach it, and one row at least; false when none is left to make.
  // Whatever stands for the rows still to come lies after the made ones and cannot take the focus.
  using MoreRows = std::function<bool(int bottom)>;
  void SetMoreRows(MoreRows more) { more_rows_ = std::move(more); }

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
  // A shown item that ends at or above `y`, in the items' view, found from the item that had the focus last and as
  // near to `y` as the shown items after it allow; null when there is none such on the way, and a search then starts
  // at the first item. Items lie one below the other, so none before it reaches past `y`: the searches in sight start
  // after it, and a long list is not walked from its top at each page key.
  CView* ItemEndingBy(int y) const;
  // The item after `item`, or the first for none.
  CView* After(CView* item) const;
  void RevealFocus();
  bool MakeRows(int bottom) const { return more_rows_ && more_rows_(bottom); }

  MoreRows more_rows_;
};

}  // namespace vantrel::gui
