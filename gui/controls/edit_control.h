#pragma once

#include <functional>

#include "gui/controls/input_control.h"
#include "gui/text/label.h"

namespace vantrel::gui {

// A box for a number (with a NumberRange), or a text or password (with TextLimits). It calls on_edit_started as keys
// come, and on_change with an entry that Enter found valid.
//
// Each key of a password goes to on_password_key first, and Enter moves on to the next field. The password itself is
// reported only with prop::kCommitPassword; the copy that on_change sees is wiped when it returns.
class CEditControl final : public CInputControl {
 public:
  std::function<void()> on_edit_started;
  std::function<void(const KeyEvent& key)> on_password_key;
  // Where set, a password takes only the characters that this accepts.
  std::function<bool(char16_t character)> accepts_password_character;

  explicit CEditControl(CView& view);
  ~CEditControl() override { WipeTexts(); }

  CLabel& label() const { return label_; }
  // What has been typed, without the mask.
  const Text& GetEntry() const { return entry_; }

  void BindValue(ControlValue value) override;
  void Activate() override { OnKey(KeyAction::kSelect); }
  CView* GetInnerView() override { return &label_.view(); }
  void UpdateStateColours() override;
  // A field's well is filled opaque, so that the page need not be filled under it first.
  Rect OpaquePart() const override { return FilledPart(); }

  bool OnKey(const KeyEvent& key) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerUpOutside(const PointerEvent& event) override;
  void OnFocusLost() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  bool HasOwner() const override { return on_edit_started || on_password_key || CInputControl::HasOwner(); }

 private:
  void OnApplyProperties(const CScaledStyle& style) override;

  bool IsPassword() const { return GetValueKind() == ValueKind::kPassword; }
  // Null unless the value is a number.
  const NumberRange* GetRange() const;
  NumberDisplay GetDisplay() const { return GetRange() ? GetRange()->display : NumberDisplay::kSigned; }
  TextLimits GetLimits() const;
  bool HasRoom() const { return entry_.size() < GetLimits().maximum; }
  bool ReplacesOnNextKey() const { return commit_on_leave_ && !edited_; }
  bool CanType(const KeyEvent& key) const;
  std::optional<uint64_t> ParseNumber(TextView text) const;
  Text ToDisplayText(const ControlValue& value) const;

  bool Type(const KeyEvent& key);
  bool TypePassword(const KeyEvent& key);
  bool Erase(const KeyEvent& key);
  bool Step(const KeyEvent& key);
  void StepNumber(const NumberRange& range, bool up);

  bool Commit();
  bool CommitPassword();
  void CommitText();
  void CommitNumber(const NumberRange& range);
  void CommitOnLeave();

  void ShowNumber(uint64_t value);
  void RestoreEntry();
  void ShowEntry();
  void WipeTexts();

  CLabel& label_;
  CView& caret_;
  TextAlign align_ = TextAlign::kStart;
  // The bound value as text, which a refused entry falls back to.
  Text display_text_;
  Text entry_;
  bool commit_on_leave_ = false;
  bool commit_password_ = false;
  bool edited_ = false;
};

}  // namespace vantrel::gui
