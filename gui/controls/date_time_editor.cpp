#include "gui/controls/date_time_editor.h"

#include "gui/runtime/runtime.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::gui {
namespace {

constexpr Size kFieldSize{8 * theme::kGrid, theme::kRowHeight};
constexpr Size kGap{theme::kGrid, theme::kGrid / 2};

constexpr auto kButtonStyle = MakeStyle(prop::kFocusable(false), prop::kReportWhenNotFocusable(true));

// Looks like a button, but leaves all input to the editor.
class CFieldBox final : public CButtonControl {
 public:
  using CButtonControl::CButtonControl;

  void OnClick(const PointerEvent& /*event*/) override {}
  bool OnKey(const KeyEvent& /*key*/) override { return false; }
};

// The icon keeps its size in the middle of the button, and yields to a picture of the style.
void ShowArrow(CButtonControl& button, uint16_t picture) {
  CView& icon = button.icon_view();
  icon.SetSize({theme::kIconSize, theme::kIconSize});
  icon.SetHAlign(Alignment::kCenter);
  icon.SetVAlign(Alignment::kCenter);
  ShowPicture(icon, button.appearance().image.normal ? Picture() : Picture(picture));
}

void ApplyPictures(CButtonControl& button, const CScaledStyle& style, const prop::LookKeys<Picture>& keys) {
  style.Read(keys, button.appearance().image);
  button.UpdateStateColours();
}

void ApplyTitleStyle(CButtonControl& button, const CScaledStyle& style) {
  style.Read(prop::kText, button.appearance().text);
  style.Read(prop::kBackground.normal, button.appearance().background.normal);
  if (const auto font = style.Get(prop::kFont)) button.label().SetFontFile(font);
  button.UpdateStateColours();
}

}  // namespace

CDateTimeEditor::CDateTimeEditor(CView& view, Finish finish)
    : CViewController(view),
      finish_(std::move(finish)),
      set_(AddButton([this] { finish_(Outcome::kSet); })),
      cancel_(AddButton([this] { finish_(Outcome::kCancelled); })),
      gap_{runtime().ScaleX(kGap.width), runtime().ScaleY(kGap.height)},
      field_size_{runtime().ScaleX(kFieldSize.width), runtime().ScaleY(kFieldSize.height)},
      focus_check_(view, [this] {
        const CView* focused = runtime().focus().GetFocused();
        if (IsOpen() && !(focused && focused->IsInside(this->view()))) finish_(Outcome::kFocusTaken);
      }) {
  view.SetVisible(false);
  for (size_t field = 0; field < kCount; ++field) {
    up_[field] = &AddButton([this, field] { Step(field, 1); });
    boxes_[field] = &AddField(field);
    down_[field] = &AddButton([this, field] { Step(field, -1); });
  }
}

CButtonControl& CDateTimeEditor::AddButton(std::function<void()> action) {
  auto& button = view().Add<CButtonControl>();
  button.ApplyProperties(kButtonStyle);
  button.on_activate = std::move(action);
  return button;
}

CButtonControl& CDateTimeEditor::AddField(size_t field) {
  auto& box = view().Add<CFieldBox>();
  box.appearance().fill.normal = theme::kGround;
  box.label().SetFontSize(runtime().ScaleY(theme::kHeadingSize));
  box.UpdateStateColours();
  box.SetFocusable(false);
  // The field being edited stands out by its colour and a shadow under its figures.
  box.on_focus_change = [this, field, &box](bool focused) {
    if (focused) current_ = field;
    box.label().view().SetShadow(focused);
    if (!focused) focus_check_.Post();
  };
  return box;
}

void CDateTimeEditor::ApplyStyle(const CScaledStyle& style) {
  style.Read(prop::kStartX, start_.x);
  style.Read(prop::kStartY, start_.y);
  style.Read(prop::kColumnGap, gap_.width);
  style.Read(prop::kRowGap, gap_.height);
  style.Read(prop::kFieldWidth, field_size_.width);
  style.Read(prop::kFieldHeight, field_size_.height);
  for (size_t field = 0; field < kCount; ++field) {
    ApplyPictures(*up_[field], style, prop::kUpImage);
    ApplyPictures(*down_[field], style, prop::kDownImage);
    ApplyTitleStyle(*boxes_[field], style);
  }
  ApplyPictures(set_, style, prop::kSetImage);
  ApplyPictures(cancel_, style, prop::kCancelImage);
  for (CButtonControl* button : {&set_, &cancel_}) {
    ApplyTitleStyle(*button, style);
    if (const int size = style.Get(prop::kFontSize).value_or(0); size != 0) button->label().SetFontSize(size);
  }
}

void CDateTimeEditor::PlaceParts() {
  const int width = field_size_.width;
  const int arrow_height = runtime().ScaleY(theme::kIconSize);
  const int field_y = start_.y + arrow_height + gap_.height;
  const int down_y = field_y + field_size_.height + gap_.height;
  for (size_t field = 0; field < kCount; ++field) {
    const int x = start_.x + static_cast<int>(field) * (width + gap_.width);
    up_[field]->view().SetFrame({x, start_.y, width, arrow_height});
    boxes_[field]->view().SetFrame({x, field_y, width, field_size_.height});
    down_[field]->view().SetFrame({x, down_y, width, arrow_height});
    ShowArrow(*up_[field], pictures::kControlsStepUp);
    ShowArrow(*down_[field], pictures::kControlsStepDown);
  }

  const int right = down_.back()->view().GetFrame().Right();
  const Size button{(right - start_.x - gap_.width) / 2, runtime().ScaleY(theme::kControlHeight)};
  const int button_y = down_y + arrow_height + 2 * gap_.height;
  set_.view().SetFrame(Rect::At({start_.x, button_y}, button));
  cancel_.view().SetFrame(Rect::At({right - button.width, button_y}, button));
  view().SetSize({right + start_.x, button_y + button.height + start_.y});
}

void CDateTimeEditor::Open(const CDateTimeFields& fields, const CView& anchor) {
  fields_ = fields;
  PlaceParts();
  ShowFields();
  set_.SetButtonText(runtime().services().TextOf(strings::kEditorSet, u"Set"));
  cancel_.SetButtonText(runtime().services().TextOf(strings::kCancel, u"Cancel"));
  view().SetVisible(true);
  SetFieldsFocusable(true);
  runtime().focus().InsertFocusable(anchor, FieldViews());
  FocusField(0);
}

void CDateTimeEditor::Close() {
  view().SetVisible(false);
  for (const CView* field : FieldViews()) runtime().focus().KillFocus(*field);
  runtime().focus().RemoveFocusable(FieldViews());
  SetFieldsFocusable(false);
}

void CDateTimeEditor::SetFieldsFocusable(bool focusable) {
  for (CButtonControl* box : boxes_) box->SetFocusable(focusable);
}

std::array<CView*, CDateTimeEditor::kCount> CDateTimeEditor::FieldViews() const {
  return {&boxes_[0]->view(), &boxes_[1]->view(), &boxes_[2]->view()};
}

void CDateTimeEditor::FocusField(size_t field) { runtime().focus().SetFocus(&boxes_[field % kCount]->view()); }

void CDateTimeEditor::Step(size_t field, int step) {
  fields_.Step(field, step);
  ShowFields();
}

void CDateTimeEditor::ShowFields() {
  for (size_t field = 0; field < kCount; ++field) boxes_[field]->SetButtonText(fields_.GetText(field));
}

void CDateTimeEditor::OnCommand(Command command) {
  if (command == Command::kFocusGained || command == Command::kFocusLost || command == Command::kRevealFocus) {
    view().BubbleCommand(command);
  }
}

bool CDateTimeEditor::OnKey(const KeyEvent& key) {
  switch (key.action) {
    case KeyAction::kLeft: FocusField(current_ + kCount - 1); return true;
    case KeyAction::kRight: FocusField(current_ + 1); return true;
    case KeyAction::kUp: Step(current_, 1); return true;
    case KeyAction::kDown: Step(current_, -1); return true;
    case KeyAction::kSelect: finish_(Outcome::kSet); return true;
    case KeyAction::kEscape: finish_(Outcome::kAbandoned); return true;
    default: return false;
  }
}

}  // namespace vantrel::gui
