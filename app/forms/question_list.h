#pragma once

#include "app/core/page.h"
#include "app/forms/question_row.h"
#include "engine/data/page_controls.h"
#include "gui/containers/vertical_list_container.h"

namespace vantrel::app {

// A scrolling list of editable rows: a form, the favourites, or what a search has found.
//
// A form may hold thousands of rows, so rows are made only as they come into reach: those that fill the sight and the
// screen after it when the list is shown, and more as the list scrolls or the focus goes on. A view below the made
// rows stands for the others, at the height that they would have, so that the list scrolls as far and its thumb is
// as long. The items themselves are listed only as far as the rows need them: telling a template from another
// control is dear, and a long form is mostly never reached. What is listed but not made, a refresh brings up to date.
// A jump far ahead, to the end, by the thumb or to a row that takes the focus, makes only the rows where it lands:
// views that stand for the rows passed over, holes, lie between the made ones, each at a row's height for each of its
// items, and the rows in them are made as the sight or a search for the focus comes to them. A hole keeps the height of
// what is left of it, so that no row above the sight moves when rows in it turn out taller or shorter.
class QuestionList {
 public:
  struct Callbacks {
    // The help of the row that has taken the focus; empty when the focus has left the rows.
    std::function<void(const Text& help)> show_help;
    // A link was chosen.
    std::function<void(engine::PageIndex page)> go_to;
  };

  // `frame` is its place in the container, in layout pixels.
  QuestionList(Page& page, gui::CControl& container, const Rect& frame, Callbacks callbacks);

  gui::CVerticalListContainer& list() const { return list_; }

  // Replaces the rows. Whatever else was put into the list stays before them. A form's controls are shared as they
  // stand, and its figures taken as the engine keeps them; others are copied.
  void SetControls(const engine::PageControls& controls);
  void SetControls(std::span<const ControlPtr> controls);
  // Drops the rows and their controls, as a list of none. Whatever else was put into the list stays.
  void Clear();
  std::span<const ControlPtr> controls() const { return controls_; }
  // Whether the rows are those of these controls, in the same order.
  bool Shows(std::span<const ControlPtr> controls) const;
  // Brings all rows up to date, and the generated ones in line with what they list.
  void Refresh();
  void Tick();

  // The position of the row that had the focus last, and of the first row of a control. Positions count every item,
  // whether its row is made or not.
  size_t focused_row() const { return focused_row_; }
  std::optional<size_t> FindRow(const engine::Control& control);
  // Takes the nearest row that can have the focus, and scrolls to it. False when there is none.
  bool FocusRow(size_t position);

 private:
  // `shown` and `periodic_control` are as PageControls counts them.
  void Show(std::shared_ptr<const std::vector<ControlPtr>> controls, size_t shown, size_t periodic_control);
  void Rebuild(std::vector<FormItem> items);
  QuestionRow::Handlers HandlersFor(size_t position);
  // Whether the row at `position` is built and still in the list.
  bool IsListed(size_t position) const { return position < rows_.size() && rows_[position]; }
  void OnFocusMoved(size_t position, bool entered);
  void RefreshRows();
  // Makes rows until the made ones reach `bottom` in the items' view and `through` is made, and with `at_least_one`
  // a screen of them at least. False when none was made.
  bool MakeRows(int bottom, size_t through = 0, bool at_least_one = false);
  // The row of the item at `position`, before `before` or else last. Its height, 0 for a hidden row.
  int MakeRow(size_t position, gui::CView* before);
  // Makes the rows that lie between `top` and `bottom` in the items' view. False when none was made.
  bool MakeSight(int top, int bottom);
  // Makes the rows of the last screen.
  void MakeEnd();
  // For a search that comes to a stand-in, from its first row or from its last: a screen of rows.
  bool Fill(gui::CView& stand_in, bool from_first);
  // Lists every item, and has a hole stand for those after the made rows. False when none is left.
  bool RestToHole();
  // Makes rows of a hole: from `from` on until they reach `until` in the items' view, or from the hole's last row back
  // until they are `until` high. One row at least.
  void FillHole(size_t index, size_t from, bool forward, int until);
  bool IsStandIn(const gui::CView& item) const;
  // Drops the rows and whatever stands for them in the list.
  void DropRows();
  // The made rows that a tick reaches, once they or their items have changed.
  void FindTickingRows();
  int SightBottom() const;
  int SightHeight() const { return list_.scroll_area().view().GetHeight(); }
  int RowHeight() const;
  // Lists items until the one at `position` is listed. False when the controls give none there.
  bool ListThrough(size_t position);
  // Lists the controls before `end`, or fewer once the item at `position` is listed.
  void ListControls(size_t end, size_t position = SIZE_MAX);
  // Room for the items of as many more controls, where each would give one, when they are many.
  void MakeRoom(size_t controls);
  // The items listed, and one for each control still to list that may give one.
  size_t ItemCount() const { return items_.size() + unlisted_; }
  // The row of an item, made if need be.
  QuestionRow& RowAt(size_t position);
  // Makes the row of an item far past the made rows, with a hole for those in between. False where it is near, or
  // not there.
  bool JumpTo(size_t position);
  // What the rows that are not made would take.
  void SizeRest();
  void Activate(size_t position, const gui::ControlValue& value);

  Page& page_;
  gui::CVerticalListContainer& list_;
  const QuestionRow::Widths widths_;
  const Callbacks callbacks_;
  // Never changed while the list holds it; null for none.
  std::shared_ptr<const std::vector<ControlPtr>> held_controls_;
  std::span<const ControlPtr> controls_;
  // Those of the first `listed_` controls.
  std::vector<FormItem> items_;
  size_t listed_ = 0;
  // The controls after those that may give an item.
  size_t unlisted_ = 0;
  // The last control that is a driver's periodic action; the size of the controls when there is none.
  size_t periodic_control_ = 0;
  // Whether the listed items can come and go, so that a refresh must list them again.
  bool generates_ = true;
  // Those of the first items, null where a hole stands for them. Shared, because a driver that a row calls may have
  // the list rebuilt.
  std::vector<std::shared_ptr<QuestionRow>> rows_;
  // Among the first items, in their order.
  struct Hole {
    size_t first;
    size_t count;
    gui::CViewRef view;
  };
  std::vector<Hole> holes_;
  // Stands for the rows after the first items. Null while there are none.
  gui::CViewRef rest_;
  // The height of a row of one line, as the made rows show it.
  int row_height_ = 0;
  size_t focused_row_ = 0;
  // Of the rows that do something at a tick, in their order: most rows of a long form never do. Worked out again at
  // the first tick after a row is made or given a new item.
  std::vector<size_t> ticking_rows_;
  bool ticking_rows_known_ = false;
  // Whether a row holds the focus, as its last move told.
  bool row_has_focus_ = false;
  bool editor_is_open_ = false;
};

}  // namespace vantrel::app
