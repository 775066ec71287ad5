#pragma once

#include <functional>

#include "app/forms/question_value.h"
#include "app/readouts/readout_labels.h"
#include "gui/containers/panel_container.h"

namespace vantrel::app {

// One line of a form: the prompt, and the control that shows and edits the value.
class QuestionRow {
 public:
  // In layout pixels, for a row and for the field at its right end.
  struct Widths {
    int row;
    int value;
  };
  // What the row tells its list.
  struct Handlers {
    // The focus came into the row, or left it.
    std::function<void(bool entered)> focus_moved;
    // The link or the field was pressed: a date or time editor tells so of Cancel.
    std::function<void()> activate;
    // The field has a new value.
    std::function<void(const gui::ControlValue& value)> change;
    // A date or time editor opened, or closed again.
    std::function<void(bool open)> editing;
  };

  QuestionRow(Session& session, gui::CControl& list, FormItem item, Widths widths, const Handlers& handlers);
  ~QuestionRow() { panel_.view().RemoveFromParent(); }
  QuestionRow(const QuestionRow&) = delete;
  QuestionRow& operator=(const QuestionRow&) = delete;

  const FormItem& item() const { return item_; }
  void set_item(FormItem item) { item_ = std::move(item); }
  gui::CView& view() const { return panel_.view(); }
  // Null while the row cannot take the focus.
  gui::CView* FocusTarget() const;

  // Shows the conditions, the prompt and the value as they are now. What has not changed is not drawn again, and an
  // entry that is being typed is left alone unless `rebind` is set.
  void Refresh(bool rebind = false);
  // Once a second: a question with a refresh interval is read again when that is over.
  void Tick();
  // Whether a tick can change anything: the prompt shows readings, or the question is read again from time to time.
  bool Ticks() const { return !readouts_.empty() || RefreshSeconds() != 0; }

 private:
  void AddLink(const Handlers& handlers, int width);
  gui::CControl* AddField(int width, const Handlers& handlers);
  gui::EnableState JudgeConditions() const;
  void ShowValue(bool rebind);
  bool IsSensorReading() const;
  int RefreshSeconds() const;

  Session& session_;
  FormItem item_;
  gui::CPanelContainer& panel_;
  gui::CControl* prompt_ = nullptr;
  gui::CControl* field_ = nullptr;
  ReadoutLabels readouts_{session_, *item_.control};
  Text shown_prompt_;
  int seconds_waited_ = 0;
};

}  // namespace vantrel::app
