#pragma once

#include <array>
#include <functional>

#include "gui/controls/button_control.h"
#include "gui/values/date_time_fields.h"

namespace vantrel::gui {

// What a date or time control unfolds: three fields, each between an up and a down button, above Set and Cancel.
class CDateTimeEditor final : public CViewController {
 public:
  enum class Outcome : uint8_t { kSet, kCancelled, kAbandoned, kFocusTaken };
  using Finish = std::function<void(Outcome outcome)>;

  // Closed at first. It is for `finish` to close it again.
  CDateTimeEditor(CView& view, Finish finish);

  void ApplyStyle(const CScaledStyle& style);

  // The fields follow `anchor` in the focus order, and the first takes the focus.
  void Open(const CDateTimeFields& fields, const CView& anchor);
  void Close();
  bool IsOpen() const { return view().IsVisible(); }
  void FocusCurrentField() { FocusField(current_); }
  const CDateTimeFields& fields() const { return fields_; }

  bool OnKey(const KeyEvent& key) override;
  // The fields' focus goes on to the row around the control, which would otherwise take it for lost.
  void OnCommand(Command command) override;

 private:
  static constexpr size_t kCount = CDateTimeFields::kCount;

  CButtonControl& AddButton(std::function<void()> action);
  CButtonControl& AddField(size_t field);
  void PlaceParts();
  void FocusField(size_t field);
  void Step(size_t field, int step);
  void ShowFields();
  // Closed, the fields are out of every focus search, for a container may still point at one.
  void SetFieldsFocusable(bool focusable);
  std::array<CView*, kCount> FieldViews() const;

  Finish finish_;
  CDateTimeFields fields_{CDateTimeFields::Kind::kTime, {}};
  size_t current_ = 0;
  std::array<CButtonControl*, kCount> up_{};
  std::array<CButtonControl*, kCount> boxes_{};
  std::array<CButtonControl*, kCount> down_{};
  CButtonControl& set_;
  CButtonControl& cancel_;
  Point start_;
  Size gap_;
  Size field_size_;
  // Posted when a field loses the focus, for only later is it known who has gained it.
  CDeferredCall focus_check_;
};

}  // namespace vantrel::gui
