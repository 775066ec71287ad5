#include "textui/dialogs/text_box.h"

#include <algorithm>
#include <memory>

#include "platform/result.h"
#include "textui/controls/popup_edit_control.h"
#include "textui/text_ui.h"

namespace vantrel::textui {
namespace {

// In columns: around the widest label and field, around a title that is wider still, and left of the fields.
constexpr int kRowPadding = 12;
constexpr int kTitlePadding = 8;
constexpr int kFieldIndent = 6;

// The caller's buffer need not be terminated before its end.
TextView InitialText(const TEXT_BOX_FIELD& field) {
  return {field.Text, std::find(field.Text, field.Text + field.MaxLength, CHAR_NULL)};
}

bool IsLetter(char16_t character) { return ToUpperAscii(character) != ToLowerAscii(character); }

class TextBox : public PopupFrame {
 public:
  TextBox(TextUi& ui, EFI_HII_HANDLE handle, EFI_STRING_ID title, std::span<TEXT_BOX_FIELD> fields,
          TEXT_BOX_VALIDATE validate)
      : PopupFrame(ui), fields_(fields), validate_(validate) {
    const auto load = [&](EFI_STRING_ID id) { return ui.engine.strings.GetHiiString(handle, id).value_or(Text()); };
    SetTitle(load(title));
    for (const TEXT_BOX_FIELD& field : fields) {
      labels_.push_back(load(field.LabelId));
      edits_.push_back(std::make_unique<PopupEditControl>(ui, labels_.back(), InitialText(field), field.MaxLength,
                                                          field.Masked != 0));
    }
    Measure();
  }

  EFI_STATUS RunTextBoxInput() {
    {
      ActionObject input(ui());
      const OpenPopup open(ui().popups, *this);
      while (!result_) HandleAction(input.WaitForKey());
    }
    RETURN_IF_ERROR(*result_);
    for (size_t i = 0; i < fields_.size(); ++i)
      CopyText({fields_[i].Text, fields_[i].MaxLength + 1U}, edits_[i]->editor().text());
    return EFI_SUCCESS;
  }

  void Draw() override {
    PopupFrame::Draw();
    for (size_t i = 0; i < fields_.size(); ++i) DrawTextBoxField(i);
  }

  void PlaceCursor() override {
    EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console = *SystemTable().ConOut;
    const Point field = FieldOrigin(focus_);
    const int column = field.x + Columns(VisibleText(focus_));
    const SIMPLE_TEXT_OUTPUT_MODE& mode = *console.Mode;
    if (mode.CursorVisible && mode.CursorColumn == column && mode.CursorRow == field.y) return;
    IgnoreStatus(console.SetAttribute(&console, attribute()), "a console that refuses its cursor still takes the text");
    IgnoreStatus(console.SetCursorPosition(&console, column, field.y),
                 "a console that refuses its cursor still takes the text");
    IgnoreStatus(console.EnableCursor(&console, true), "a console that refuses its cursor still takes the text");
  }

  void HandleAction(const Action& action) override {
    const size_t last = fields_.size() - 1;
    switch (action.code) {
      case KeyAction::kUp:
        if (focus_ > 0) --focus_;
        break;
      case KeyAction::kSelect:
        if (focus_ == last) result_ = EFI_SUCCESS;
        [[fallthrough]];
      case KeyAction::kDown:
      case KeyAction::kNext:
        if (focus_ < last) ++focus_;
        break;
      case KeyAction::kHome: focus_ = 0; break;
      case KeyAction::kEnd: focus_ = last; break;
      case KeyAction::kEscape: result_ = EFI_ABORTED; break;
      default:
        if (action.code == KeyAction::kBackspace || PassesFilter(action.key.UnicodeChar)) {
          edits_[focus_]->HandleAction(action);
        }
    }
  }

 private:
  void Measure() {
    int label_width = 0;
    for (const Text& label : labels_) label_width = std::max(label_width, Columns(label));
    const int field_width = std::ranges::max(fields_, {}, &TEXT_BOX_FIELD::MaxLength).MaxLength;
    int width = label_width + field_width + kRowPadding;
    field_column_ = label_width + kFieldIndent;
    if (Columns(title()) > width) {
      width = Columns(title()) + kTitlePadding;
      field_column_ = label_width + (width - field_width - label_width - 2) / 2;
    }
    SetDimensions({width, static_cast<int>(fields_.size()) + 2});
  }

  bool PassesFilter(char16_t character) const {
    if (character == CHAR_NULL) return true;
    switch (fields_[focus_].Filter) {
      case TextFilter::kDigits: return IsDigit(character);
      case TextFilter::kLetters: return IsLetter(character);
      case TextFilter::kLettersAndDigits: return IsLetter(character) || IsDigit(character);
      case TextFilter::kValidate:
        return !validate_ || validate_(focus_, character, edits_[focus_]->editor().text().c_str());
      default: return true;
    }
  }

  Point FieldOrigin(size_t index) const {
    return {bounds().x + field_column_, bounds().y + 1 + static_cast<int>(index)};
  }

  // Wide glyphs can overfill a field; its end is what the typist needs to see.
  Text VisibleText(size_t index) const {
    Text text = edits_[index]->editor().Shown();
    while (Columns(text) > fields_[index].MaxLength) text.erase(0, 1);
    return text;
  }

  void DrawTextBoxField(size_t index) {
    const auto [column, row] = FieldOrigin(index);
    const Text text = VisibleText(index);
    TextView lines = text;
    Painter& painter = ui().painter;
    painter.DrawStringAligned(bounds().x + 1, column - 2, row, Alignment::kRight, labels_[index], attribute());
    painter.DrawStringAt({column - 1, row}, u"[", attribute());
    painter.DrawStringAt({column, row}, TakeLine(lines), attribute());
    painter.DrawStringAt({column + fields_[index].MaxLength, row}, u"]", attribute());
  }

  std::span<TEXT_BOX_FIELD> fields_;
  TEXT_BOX_VALIDATE validate_;
  std::vector<Text> labels_;
  // They keep the fields' texts and take their keys. Their own boxes are never drawn: each field is a row of this box.
  std::vector<std::unique_ptr<PopupEditControl>> edits_;
  // From the left border.
  int field_column_ = 0;
  size_t focus_ = 0;
  std::optional<EFI_STATUS> result_;
};

}  // namespace

EFI_STATUS TextShowTextBox(TextUi& ui, EFI_HII_HANDLE handle, EFI_STRING_ID title, TEXT_BOX_FIELD* fields,
                           size_t field_count, TEXT_BOX_VALIDATE validate) {
  const Size room{ui.screen.columns() - 2, ui.screen.rows() - 2};
  if (!handle) return EFI_UNSUPPORTED;
  if (!fields || field_count == 0) return EFI_INVALID_PARAMETER;
  const std::span<TEXT_BOX_FIELD> all(fields, field_count);
  if (std::ranges::any_of(all, [](const TEXT_BOX_FIELD& field) { return !field.Text || field.MaxLength == 0; })) {
    return EFI_INVALID_PARAMETER;
  }
  TextBox box(ui, handle, title, all, validate);
  if (box.bounds().width > room.width || box.bounds().height > room.height) return EFI_UNSUPPORTED;

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL& console = *SystemTable().ConOut;
  const bool cursor_was_visible = console.Mode->CursorVisible;
  const EFI_TPL caller_level = BootServices().RaiseTPL(TPL_HIGH_LEVEL);
  BootServices().RestoreTPL(TPL_APPLICATION);
  const EFI_STATUS status = box.RunTextBoxInput();
  BootServices().RaiseTPL(caller_level);
  IgnoreStatus(console.EnableCursor(&console, cursor_was_visible),
               "a console that refuses its cursor still takes the text");
  return status;
}

}  // namespace vantrel::textui
