#pragma once

#include <vector>

#include "gui/containers/scroll_area.h"
#include "gui/controls/control.h"

namespace vantrel::gui {

class COptionItemControl;
struct OptionText;

// The items of an OptionList as scrolling rows. It calls on_change with the index of the chosen one, and on_back for
// Esc. It is as high as its first ten rows, unless prop::kFitList is off.
class CDropListControl final : public CControl {
 public:
  // Esc, or with prop::kCloseOnOutsideRelease a release of the pointer elsewhere.
  std::function<void()> on_back;

  explicit CDropListControl(CView& view);

  int GetRowCount() const { return static_cast<int>(rows_.size()); }
  COptionItemControl& GetRow(int index) const { return *rows_[index]; }
  // The row that the keys are on.
  int GetCurrentIndex() const { return current_; }
  // Marks the current row, as the focus does. For a list whose keys come through another control.
  void ShowHighlight(bool shown);
  // In layout pixels; the rows' tabs move on to multiples of it, so that columns line up.
  void SetTabStop(int pixels);

  void SetValueBuffer(ValueDescription description) override;
  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &list_; }

  bool OnKey(const KeyEvent& key) override;
  void OnClick(const PointerEvent& event) override {}
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasOwner() const override { return on_back || CControl::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  void BuildRows();
  void ResizeRows(size_t count);
  void FillRow(COptionItemControl& row, OptionText option);
  int GetRowsPerPage() const;

  void MoveTo(int index, CScrollArea::Motion motion = CScrollArea::Motion::kAnimated);
  void TurnPage(int direction);
  void Choose(int index);
  void Cancel();

  CScrollArea& scroll_area_;
  CView& list_;
  std::vector<COptionItemControl*> rows_;
  // Where these have no colour, a row takes the list's.
  LookColours row_text_;
  LookColours row_background_;
  int tab_stop_ = 0;
  int selected_ = 0;
  int current_ = 0;
  bool highlight_shown_ = false;
  bool fit_list_ = true;
  bool close_on_outside_release_ = false;
  bool one_line_rows_ = false;
};

}  // namespace vantrel::gui
