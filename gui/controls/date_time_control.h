#pragma once

#include "gui/controls/date_time_editor.h"

namespace vantrel::gui {

// One half of a bound EFI_TIME as a line of text, which Enter or a click unfolds into an editor. While the editor is
// open, Set calls on_change with the changed record, and Cancel calls on_activate.
class CDateTimeControl : public CControl {
 public:
  // The editor opened, or closed again; a refresh of the value meanwhile would disturb it.
  std::function<void(bool open)> on_editing;

  CLabel& label() const { return label_; }
  const CDateTimeEditor& editor() const { return editor_; }

  void Activate() override;
  void BindValue(ControlValue value) override;
  void SetEnableState(EnableState state) override;
  CView* GetInnerView() override { return &label_.view(); }
  void UpdateStateColours() override;

  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnPointerOver(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(const KeyEvent& key) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CDateTimeControl(CView& view, CDateTimeFields::Kind kind);
  bool HasOwner() const override { return on_editing || CControl::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;
  bool CanOpen() const { return IsEnabled() && std::holds_alternative<EFI_TIME>(GetValue()); }
  void FitFrameToText();
  void Finish(CDateTimeEditor::Outcome outcome);

  CDateTimeFields::Kind kind_;
  CLabel& label_;
  CDateTimeEditor& editor_;
  Size closed_size_;
};

class CDateControl final : public CDateTimeControl {
 public:
  explicit CDateControl(CView& view) : CDateTimeControl(view, CDateTimeFields::Kind::kDate) {}
};

class CTimeControl final : public CDateTimeControl {
 public:
  explicit CTimeControl(CView& view) : CDateTimeControl(view, CDateTimeFields::Kind::kTime) {}
};

}  // namespace vantrel::gui
