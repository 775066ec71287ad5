#include "gui/controls/edit_control.h"

#include "gui/controls/text_control.h"
#include "gui/runtime/runtime.h"
#include "gui/values/number_range.h"
#include "gui/values/value_text.h"
#include "platform/scoped.h"
#include "platform/uefi/text_input.h"
#include "resources/string_ids.h"

namespace vantrel::gui {
namespace {

constexpr char16_t kMaskCharacter = u'*';
constexpr int kCaretWidth = 2;

// The end of the text that fits into `width`.
TextView TailOf(TextView text, const Font& font, int width) {
  while (!text.empty() && MeasureText(font, text) > width) TakeCodePoint(text);
  return text;
}

void WipeValue(ControlValue& value) {
  if (auto* text = std::get_if<Text>(&value)) Wipe(*text);
}

}  // namespace

CEditControl::CEditControl(CView& view)
    : CInputControl(view), label_(AddLabel(content_view())), caret_(content_view().AddChild()) {
  label_.SetMultiLine(false);
  label_.SetWordWrap(false);
  label_.SetWidthReduction(kCaretWidth);
  caret_.SetBackgroundColour(theme::kAccent);
  caret_.SetVisible(false);
  // A well, to tell it from what is pressed.
  appearance().fill.normal = theme::kGround;
  appearance().fill.hover = theme::kRaised;
  SetContentOffset({runtime().ScaleX(theme::kGrid), 0});
  view.SetFill(true);
  view.SetBorder(true);
  SetFrameShadow(true);
  UpdateStateColours();
}

void CEditControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  if (const auto align = style.Get(prop::kTextAlign)) align_ = ToTextAlign(*align);
  if (const auto x = style.Get(prop::kTextX)) label_.view().SetX(*x);
  style.Read(prop::kCommitOnLeave, commit_on_leave_);
  style.Read(prop::kCommitPassword, commit_password_);
  label_.SetHorizontalAlignment(align_);
  ApplyFont(label_);
  Color& background = appearance().background.normal;
  background = OrElse(background, view().GetBackgroundColour());
  // The inset holds on both sides. The line is centred in the frame's height, and needs none there.
  SetContentOffset({content_view().GetX(), 0});
  OnWidthChanged();
  OnHeightChanged();
  UpdateStateColours();
}

const NumberRange* CEditControl::GetRange() const {
  return IsNumber(GetValueKind()) ? std::get_if<NumberRange>(&GetValueDescription()) : nullptr;
}

TextLimits CEditControl::GetLimits() const {
  if (const NumberRange* range = GetRange())
    return {0, static_cast<uint16_t>(LongestNumberText(*range, GetValueKind()))};
  const auto* limits = std::get_if<TextLimits>(&GetValueDescription());
  return limits && (IsPassword() || GetValueKind() == ValueKind::kText) ? *limits : TextLimits{};
}

std::optional<uint64_t> CEditControl::ParseNumber(TextView text) const {
  const auto value = DisplayTextToValue(text, GetValueKind(), GetDisplay());
  const auto* number = value ? std::get_if<uint64_t>(&*value) : nullptr;
  return number ? std::optional(*number) : std::nullopt;
}

Text CEditControl::ToDisplayText(const ControlValue& value) const {
  Text text = ValueToDisplayText(value, GetValueKind(), GetDisplay()).value_or(Text());
  const NumberRange* range = GetRange();
  if (!range || text.empty()) return text;
  // The zeros go after a minus sign.
  const size_t sign = text.front() == u'-' ? 1 : 0;
  if (const size_t digits = text.size() - sign; digits < range->digits) text.insert(sign, range->digits - digits, u'0');
  return text;
}

void CEditControl::BindValue(ControlValue value) {
  WipeTexts();
  CControl::BindValue(std::move(value));
  display_text_ = ToDisplayText(GetValue());
  // Growing later would leave copies of a password in the heap.
  if (IsPassword()) entry_.reserve(GetLimits().maximum);
  RestoreEntry();

  const CView& text = label_.view();
  if (text.IsAutoHeight()) view().SetHeight(text.GetHeight() + 2 * GetContentOffset().y);
  if (text.IsAutoWidth()) view().SetWidth(text.GetWidth() + 2 * GetContentOffset().x);
}

void CEditControl::WipeTexts() {
  Wipe(display_text_);
  Wipe(entry_);
  WipeValue(mutable_value());
}

bool CEditControl::OnKey(const KeyEvent& key) {
  // A refresh may grey the field while it has the focus.
  if (!IsEnabled()) return CControl::OnKey(key);
  const AtScopeExit show([this] { ShowEntry(); });
  switch (key.action) {
    case KeyAction::kSelect: return Commit();
    case KeyAction::kPlus:
    case KeyAction::kMinus: return Step(key);
    case KeyAction::kBackspace: return Erase(key);
    case KeyAction::kEscape:
      // Leaving would commit the entry, so Esc takes it back first.
      if (!commit_on_leave_ || !std::exchange(edited_, false)) return false;
      RestoreEntry();
      return true;
    case KeyAction::kSpace:
      if (IsPassword()) break;
      if (GetValueKind() != ValueKind::kText || !HasRoom()) return false;
      entry_ += u' ';
      edited_ = true;
      return true;
    default: break;
  }
  return CControl::OnKey(key) || (CanType(key) && Type(key));
}

bool CEditControl::CanType(const KeyEvent& key) const {
  if (!key.IsTyped()) return false;
  return HasRoom() || (ReplacesOnNextKey() && GetLimits().maximum != 0);
}

bool CEditControl::Type(const KeyEvent& key) {
  const char16_t character = key.character;
  Notify(on_edit_started);
  if (ReplacesOnNextKey()) entry_.clear();
  edited_ = true;
  if (IsPassword()) return TypePassword(key);

  // The owner may have bound another value meanwhile.
  if (!HasRoom()) return true;
  if (!GetRange()) {
    entry_ += character;
  } else if (GetDisplay() == NumberDisplay::kHexadecimal ? HexDigitValue(character).has_value() : IsDigit(character)) {
    entry_ += ToUpperAscii(character);
  }
  return true;
}

bool CEditControl::TypePassword(const KeyEvent& key) {
  Notify(on_password_key, key);
  const bool accepted = !accepts_password_character || accepts_password_character(key.character);
  if (key.character == 0 || !accepted || !HasRoom()) return false;
  entry_ += key.character;
  return true;
}

bool CEditControl::Erase(const KeyEvent& key) {
  if (entry_.empty()) return false;
  if (!edited_) Notify(on_edit_started);
  if (!entry_.empty()) entry_.pop_back();
  edited_ = true;
  if (IsPassword()) Notify(on_password_key, key);
  return true;
}

// In a number the key steps and goes on to the page as well. In a text or a password "+" and "-" are characters like
// any other: taken as a step, they would commit what was typed so far, and the next key would replace it.
bool CEditControl::Step(const KeyEvent& key) {
  const bool up = key.action == KeyAction::kPlus;
  if (IsPassword()) return key.scan == SCAN_NULL && HasRoom() && TypePassword(key);
  if (GetValueKind() == ValueKind::kText && key.scan == SCAN_NULL) return CanType(key) && Type(key);
  if (const NumberRange* range = GetRange()) {
    StepNumber(NumberRange(*range), up);
  } else if (commit_on_leave_) {
    const ScopedValue state(runtime().services().text_entry_state, up ? TextEntryState::kPlus : TextEntryState::kMinus);
    Commit();
  } else if (CanType(key)) {
    Type(key);
  }
  return false;
}

void CEditControl::StepNumber(const NumberRange& range, bool up) {
  if (display_text_.empty()) return;
  Notify(on_edit_started);
  if (const auto value = ParseNumber(display_text_)) {
    ShowNumber(up ? StepUp(*value, range, GetValueKind()) : StepDown(*value, range, GetValueKind()));
  }
  if (commit_on_leave_) Commit();
}

bool CEditControl::Commit() {
  // First, because the owner may take the focus away, which would commit again.
  edited_ = false;
  runtime().mouse_pointer().HideMouseWindow();
  if (GetLimits().maximum == 0) return false;
  if (IsPassword()) return CommitPassword();
  if (const NumberRange* range = GetRange()) {
    CommitNumber(*range);
  } else {
    CommitText();
  }
  return true;
}

bool CEditControl::CommitPassword() {
  CView* above = view().GetParent();
  while (above && !above->Key(KeyAction::kDown)) above = above->GetParent();
  if (commit_password_) {
    ControlValue reported = entry_;
    Notify(on_change, reported);
    WipeValue(reported);
  }
  return above != nullptr;
}

void CEditControl::CommitText() {
  if (entry_.size() < GetLimits().minimum) return RestoreEntry();
  Notify(on_change, entry_);
}

void CEditControl::CommitNumber(const NumberRange& range) {
  const auto value = ParseNumber(entry_);
  if (!value || !IsInRange(*value, range, GetValueKind())) {
    RestoreEntry();
    if (const auto& show = runtime().services().show_message) show(strings::kErrorTitle, strings::kInvalidInputRange);
    return;
  }
  const uint64_t snapped = SnapToStep(*value, range, GetValueKind());
  ShowNumber(snapped);
  if (view().IsFocusable()) Notify(on_change, snapped);
}

void CEditControl::CommitOnLeave() {
  if (commit_on_leave_ && edited_ && IsEnabled()) Commit();
}

void CEditControl::OnClick(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const bool decimal = GetRange() && GetDisplay() != NumberDisplay::kHexadecimal;
  runtime().mouse_pointer().ShowKeyboard(decimal ? KeyboardLayout::kNumeric : KeyboardLayout::kFull);
}

// Moving the on-screen keyboard aside is no leaving: the entry stays open, and the keyboard with it.
void CEditControl::OnPointerUpOutside(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CMousePointer& mouse_pointer = runtime().mouse_pointer();
  if (mouse_pointer.IsBeingDragged()) return;
  mouse_pointer.HideMouseWindow();
  CommitOnLeave();
}

void CEditControl::OnFocusLost() {
  CInputControl::OnFocusLost();
  if (entry_.empty()) RestoreEntry();
  CommitOnLeave();
  runtime().mouse_pointer().HideMouseWindow();
}

void CEditControl::ShowNumber(uint64_t value) {
  display_text_ = ToDisplayText(value);
  RestoreEntry();
}

void CEditControl::RestoreEntry() {
  // A stored number outside the range is shown whole: cut short, it would read as another one.
  entry_.assign(display_text_, 0, GetRange() ? Text::npos : GetLimits().maximum);
  ShowEntry();
}

void CEditControl::ShowEntry() {
  // Shown from the entry itself, and cut only where it does not fit: a row's field is shown again at each move of the
  // focus to or from it.
  const Text masked = IsPassword() ? Text(entry_.size(), kMaskCharacter) : Text();
  const TextView text = IsPassword() ? TextView(masked) : TextView(entry_);
  const bool typing = IsFocused() && IsEnabled();
  if (typing != caret_.IsVisible()) caret_.SetVisible(typing);
  const CView& box = label_.view();
  const int room = box.GetWidth() - kCaretWidth;
  if (!typing) {
    if (box.IsAutoWidth() || MeasureText(label_.GetFont(), text) <= room) return label_.SetText(text);
    return label_.SetText(FitWithEllipsis(label_.GetFont(), text, room));
  }

  label_.SetText(box.IsAutoWidth() ? TextView(text) : TailOf(text, label_.GetFont(), room));
  const int spare = room - label_.GetTextWidth();
  const int after = align_ == TextAlign::kStart ? spare : align_ == TextAlign::kCenter ? spare / 2 : 0;
  const int height = label_.GetFontSize() + kCaretWidth;
  caret_.SetFrame({box.GetX() + room - after, (box.GetHeight() - height) / 2, kCaretWidth, height});
}

void CEditControl::UpdateStateColours() {
  const Look look = GetLook();
  UpdateFrameColours(look);
  const LookColours& background = appearance().background;
  view().SetBackgroundColour(OrElse(background[look], background.normal));
  label_.view().SetColour(GetTextColour(look));
  ShowEntry();
}

void CEditControl::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (CView& text = label_.view(); !text.IsAutoWidth()) text.SetWidth(content_view().GetWidth() - text.GetX());
}

void CEditControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  if (CView& text = label_.view(); !text.IsAutoHeight()) text.SetHeight(content_view().GetHeight());
}

}  // namespace vantrel::gui
