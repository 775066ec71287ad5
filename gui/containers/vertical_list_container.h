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

  // For a long list that makes its rows only as they come into reach. Views among the items stand for the rows not
  // made yet: they cannot take the focus, and a search for the focus that comes to one has its rows made first, so
  // that it finds what it would find if every row were made.
  struct Reach {
    // Makes the rows that lie between `top` and `bottom`, in the items' view. False when none was made.
    std::function<bool(int top, int bottom)> make;
    // Whether the item stands for rows not made yet.
    std::function<bool(const CView& item)> stands_in;
    // Makes rows that the stand-in stands for, from its first one on or from its last one back, and a screen of them
    // at least. False when none was made.
    std::function<bool(CView& stand_in, bool from_first)> fill;
    // Makes the rows that fill the last screen.
    std::function<void()> end;
  };
  void SetReach(Reach reach) { reach_ = std::move(reach); }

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
  void MakePageAbove();
  // The nearest view that can take the focus, from `item` on in that direction, the rows of stand-ins on the way made.
  CView* Search(CView* item, Direction direction) const;

  Reach reach_;
};

}  // namespace vantrel::gui
