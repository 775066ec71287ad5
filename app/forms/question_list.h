#pragma once

#include "app/core/page.h"
#include "app/forms/question_row.h"
#include "gui/containers/vertical_list_container.h"

namespace vantrel::app {

// A scrolling list of editable rows: a form, the favourites, or what a search has found.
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

  // Replaces the rows. Whatever else was put into the list stays before them.
  void SetControls(std::vector<ControlPtr> controls);
  // Brings all rows up to date, and the generated ones in line with what they list.
  void Refresh();
  void Tick();

  // The position of the row that had the focus last, and of the first row of a control.
  size_t focused_row() const { return focused_row_; }
  std::optional<size_t> FindRow(const engine::Control& control) const;
  // Takes the nearest row that can have the focus, and scrolls to it. False when there is none.
  bool FocusRow(size_t position);

 private:
  void Rebuild(std::vector<FormItem> items);
  QuestionRow::Handlers HandlersFor(size_t position);
  void OnFocusMoved(size_t position, bool entered);
  void Activate(size_t position, const gui::ControlValue& value);

  Page& page_;
  gui::CVerticalListContainer& list_;
  const QuestionRow::Widths widths_;
  const Callbacks callbacks_;
  std::vector<ControlPtr> controls_;
  // Shared, because a driver that a row calls may have the list rebuilt.
  std::vector<std::shared_ptr<QuestionRow>> rows_;
  size_t focused_row_ = 0;
  bool editor_is_open_ = false;
};

}  // namespace vantrel::app
