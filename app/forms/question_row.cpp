/*
 * Builds one row for an item of a form and keeps it up to date. The constructor picks the controls
 * by the type of the item's control and hands them the list's handlers, but shows no prompt or
 * value yet: Refresh does that, so it must run before the row has anything to show. Refresh judges
 * the conditions first, then brings the prompt and last the value in line, touching what has
 * changed. Tick counts towards the row's own period, fetches the value anew when that is over, and
 * ends in Refresh. A row may lack a prompt, a field or both, so the methods test for them.
 */
#include "app/forms/question_row.h"

#include <algorithm>

#include "app/core/session.h"
#include "app/forms/question_actions.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/control_value.h"
#include "gui/controls/date_time_control.h"
#include "gui/controls/edit_control.h"
#include "gui/controls/image_button_control.h"
#include "gui/controls/popup_select_control.h"
#include "gui/controls/separator_control.h"
#include "gui/controls/switch_control.h"
#include "platform/board_settings.h"
#include "platform/result.h"
#include "resources/picture_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;
using engine::Control;
using engine::ControlType;

// A text item with exactly this prompt becomes a separator line instead of showing it.
constexpr TextView kSeparatorPrompt = u":--:";
constexpr int kIndent = 2 * theme::kGrid;
constexpr int kSwitchWidth = 16 * theme::kGrid;
// Added for each line after the first, before scaling.
constexpr int kLineHeight = 22;
// A refresh interval counts fifths of a second.
constexpr int kIntervalsInASecond = 5;
// Tick adds one for each call, so these periods hold only if it is called once a second.
constexpr int kSecondsBetweenReadings = 3;

// The automatic height lets the row grow when ShowText makes its prompt or value higher.
constexpr auto kRow = MakeStyle(prop::kAutoHeight(true), prop::kStartX(kIndent), prop::kStartY(theme::kGrid / 2 + 1),
                                prop::kColumnGap(theme::kGrid), prop::kBackground.focus(theme::kFocused),
                                prop::kBackground.hover(theme::kPanel));
constexpr auto kLine = MakeStyle(prop::kHeight(theme::kControlHeight), prop::kFontSize(theme::kBodySize));
constexpr auto kPrompt = MakeStyle(kLine, prop::kTextVerticalAlign(Alignment::kCenter));
constexpr auto kSubtitle = MakeStyle(kPrompt, prop::kFont(kSemiboldFont), prop::kText.normal(theme::kAccent));
constexpr auto kReading = MakeStyle(kPrompt, prop::kText.normal(theme::kMuted));
// A button drawn like a plain prompt, with its text at the left edge, so that links line up with
// the other rows. It wraps, because ShowText gives a long prompt the height of several lines.
constexpr auto kLink = MakeStyle(kPrompt, prop::kFill(false), prop::kOutline(false), prop::kTextX(0),
                                 prop::kWrapTitle(true), prop::kText.normal(theme::kText));
constexpr auto kArrow = MakeStyle(prop::kWidth(theme::kIconSize), prop::kHeight(theme::kControlHeight),
                                  prop::kImage.normal(pictures::kBarSubmenu));
constexpr auto kField = MakeStyle(kLine, prop::kFocusable(true));
constexpr auto kClockText = MakeStyle(prop::kTextAlign(Alignment::kStart), prop::kTextX(theme::kGrid));

// The prompt of such a row is itself what the user activates, and there is no value field beside
// it.
bool IsLink(ControlType type) {
  return type == ControlType::kGoto || type == ControlType::kPassword || type == ControlType::kAction;
}

// A text that is too long for one line makes its row higher.
void ShowText(CControl& control, const Text& text) {
  CRuntime& runtime = control.view().runtime();
  // At least 1, because it is a divisor below.
  const int room = std::max(control.view().GetWidth(), 1);
  const int width = MeasureText(runtime.fonts().Get(runtime.ScaleY(theme::kBodySize)), text);
  // Lines end between words, so they are not quite full.
  const int more_lines = (width <= room ? 0 : width * 9 / 8 / room) + static_cast<int>(std::ranges::count(text, u'\n'));
  // For example, a text 500 wide in a room of 200 gives 500 * 9 / 8 / 200 = 2 more lines, and a
  // line break in it makes that 3, so 66 is added to the height before scaling.
  control.view().SetHeight(runtime.ScaleY(theme::kControlHeight + more_lines * kLineHeight));
  SetText(control, text);
}

// Measures with the same font as ShowText, so that the width of the cut text does not ask for a
// second line there.
Text OnOneLine(const CControl& control, const Text& text) {
  CRuntime& runtime = control.view().runtime();
  return FitWithEllipsis(runtime.fonts().Get(runtime.ScaleY(theme::kBodySize)), text, control.view().GetWidth());
}

// Only numbers and texts can be found equal. Any other kind counts as changed, so ShowValue binds
// it again at each refresh.
bool IsSameValue(const ControlValue& a, const ControlValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* number = std::get_if<uint64_t>(&a)) return *number == *std::get_if<uint64_t>(&b);
  if (const auto* text = std::get_if<Text>(&a)) return *text == *std::get_if<Text>(&b);
  return false;
}

// The kinds are compared first, so the second pointer cannot be null when the first is not.
// Descriptions of one kind that are not option lists count as the same, whatever they hold.
bool HasSameOptions(const ValueDescription& a, const ValueDescription& b) {
  const auto* list = std::get_if<OptionList>(&a);
  return a.index() == b.index() && (!list || list->items == std::get_if<OptionList>(&b)->items);
}

// Choices and texts are not read from the store again, which would undo what the user has entered.
void FetchValue(engine::Engine& engine, const Control& control) {
  const bool has_callback = control.Has(Control::kCallback);
  switch (control.type) {
    case ControlType::kString: return;
    case ControlType::kOneOf:
    case ControlType::kCheckbox:
    case ControlType::kMarkedCheckbox:
      // Without a callback there is no driver to ask, and the choice stays as entered.
      if (!has_callback) return;
      IgnoreStatus(engine.callbacks.ChangeQuestion(control),
                   "the driver's answer is its own, and the row is drawn from the values");
      return;
    case ControlType::kAction:
      if (has_callback &&
          engine::GetSuppressIfCompareValue(control.condition(), control.opcode()) == engine::kSelfRefreshingAction) {
        IgnoreStatus(engine.callbacks.CallbackOnAction(control),
                     "the driver's answer is its own, and the row is drawn from the values");
      }
      return;
    default:
      IgnoreStatus(engine::ReadControlValue(engine, control),
                   "a value that cannot be read again keeps what the row shows");
  }
}

CControl* WithEditor(CDateTimeControl& control, const std::function<void(bool open)>& on_editing) {
  control.on_editing = on_editing;
  return &control;
}

}  // namespace

// The layout is settled here for good. A text whose value is empty now gets no field, and shows
// none if a value turns up later, until the row is made anew.
QuestionRow::QuestionRow(Session& session, CControl& list, FormItem item, Widths widths, const Handlers& handlers)
    : session_(session), item_(std::move(item)), panel_(Add<CPanelContainer>(list, kRow, prop::kWidth(widths.row))) {
  panel_.on_focus_moved = handlers.focus_moved;
  // The first tick takes a reading, so that it does not stay stale for a whole period.
  if (IsSensorReading()) seconds_waited_ = kSecondsBetweenReadings;
  const ControlType type = item_.control->type;
  // A pixel is left over, because each width is scaled and cut by itself.
  const int width = widths.row - 2 * kIndent - 1;
  if (IsLink(type)) {
    AddLink(handlers, width);
  } else if (type == ControlType::kSubtitle) {
    prompt_ = &Add<CTextControl>(panel_, kSubtitle, prop::kWidth(width));
  } else if (type == ControlType::kText && item_.prompt == kSeparatorPrompt) {
    // Neither prompt nor field is set, so such a row can never take the focus.
    Add<CSeparatorControl>(panel_, prop::kWidth(width), prop::kHeight(theme::kGrid));
  } else if (type == ControlType::kText && IsSameValue(ReadShownValue(session, item_).value, Text())) {
    prompt_ = &Add<CTextControl>(panel_, kReading, prop::kWidth(width));
  } else {
    // With 567 left in the row, a value 200 wide, readouts of 60 and a grid of 8, the prompt gets
    // 567 - 200 - 60 - 8 = 299.
    auto& prompt =
        Add<CTextControl>(panel_, kPrompt, prop::kWidth(width - widths.value - readouts_.width() - theme::kGrid));
    prompt_ = &prompt;
    readouts_.AddTo(panel_);
    field_ = AddField(widths.value, handlers);
    if (field_) {
      field_->on_activate = handlers.activate;
      field_->on_change = handlers.change;
    }
    // The target is looked up at the click, since the row may have been disabled after it was
    // made. The handler holds this row's address, so the row must not move while its prompt can be
    // clicked.
    prompt.on_click = [this] { session_.runtime().focus().SetFocus(FocusTarget()); };
  }
}

void QuestionRow::AddLink(const Handlers& handlers, int width) {
  // Room for the arrow is kept free whether or not there is one, so that all links wrap at the
  // same width.
  auto& link = Add<CButtonControl>(panel_, kLink, prop::kWidth(width - theme::kIconSize - theme::kGrid));
  link.on_activate = handlers.activate;
  prompt_ = &link;
  if (IsSubmenu(session_, *item_.control)) Add<CImageButtonControl>(panel_, kArrow);
}

CControl* QuestionRow::AddField(int width, const Handlers& handlers) {
  const engine::Control& control = *item_.control;
  // Their choices are boot or driver options, whose descriptions may run to hundreds of characters.
  const bool names_options = control.variable == engine::kBootOrderVariable ||
                             control.variable == engine::kDriverOrderVariable ||
                             control.variable == engine::kLegacyOrderVariable || IsDeletionList(control);
  const auto style = MakeStyle(kField, prop::kWidth(width), prop::kOneLineRows(names_options));
  switch (item_.control->type) {
    case ControlType::kText: return &Add<CTextControl>(panel_, kReading, prop::kWidth(width));
    case ControlType::kDate: return WithEditor(Add<CDateControl>(panel_, style, kClockText), handlers.editing);
    case ControlType::kTime: return WithEditor(Add<CTimeControl>(panel_, style, kClockText), handlers.editing);
    case ControlType::kOneOf:
    case ControlType::kOrderedList: return &Add<CPopupSelectControl>(panel_, style);
    case ControlType::kCheckbox:
    case ControlType::kMarkedCheckbox: return &Add<CSwitchControl>(panel_, style, prop::kWidth(kSwitchWidth));
    case ControlType::kNumeric:
    case ControlType::kString: return &Add<CEditControl>(panel_, style, prop::kCommitOnLeave(true));
    // The row then has a prompt alone, and Refresh shows no value.
    default: return nullptr;
  }
}

// A field goes before the prompt, and when it cannot take the focus the prompt is not tried in its
// place. Null for a hidden or disabled row.
CView* QuestionRow::FocusTarget() const {
  const CControl* target = field_ ? field_ : prompt_;
  return target && view().IsVisible() && target->IsEnabled() && target->view().IsFocusable() ? &target->view()
                                                                                             : nullptr;
}

// The read-only flag is looked at only when no condition applies.
EnableState QuestionRow::JudgeConditions() const {
  const Control& control = *item_.control;
  switch (session_.engine().conditions.EvaluateControlCondition(control)) {
    case engine::Condition::kSuppressed: return EnableState::kHidden;
    case engine::Condition::kGrayedOut: return EnableState::kDisabled;
    case engine::Condition::kNone:
      return control.Has(Control::kReadOnly) ? EnableState::kDisabled : EnableState::kNormal;
    default: return EnableState::kNormal;
  }
}

void QuestionRow::Refresh(bool rebind) {
  const EnableState state = JudgeConditions();
  if (state != panel_.GetEnableState()) panel_.SetEnableState(state);
  // A hidden row keeps its old prompt and value. The refresh that finds it visible again compares
  // them and catches up.
  if (state == EnableState::kHidden) return;
  for (CControl* part : {prompt_, field_}) {
    if (part && state != part->GetEnableState()) part->SetEnableState(state);
  }
  // Measuring is needed only for a new prompt, as the width of the control was fixed when it was
  // made.
  if (prompt_ && item_.prompt != shown_prompt_) {
    shown_prompt_ = item_.prompt;
    ShowText(*prompt_, item_.one_line ? OnOneLine(*prompt_, shown_prompt_) : shown_prompt_);
  }
  if (field_) ShowValue(rebind);
}

// With `rebind` the value is bound even when it equals the shown one.
void QuestionRow::ShowValue(bool rebind) {
  ShownValue shown = ReadShownValue(session_, item_);
  const bool same_options = HasSameOptions(shown.description, field_->GetValueDescription());
  if (!rebind && same_options && IsSameValue(shown.value, field_->GetValue())) return;
  // A text control must come with a value that holds a Text, because the pointer is used without a
  // test.
  if (item_.control->type == ControlType::kText) return ShowText(*field_, *std::get_if<Text>(&shown.value));
  // Kind and options go first, so that the field already has them when the value is bound.
  field_->SetValueKind(shown.kind);
  if (!same_options) field_->SetValueBuffer(std::move(shown.description));
  field_->BindValue(std::move(shown.value));
}

// The board rewrites the text of a reading's option each time that it is called about it.
bool QuestionRow::IsSensorReading() const {
  // A reading with an interval of its own is left out, and follows that interval in
  // RefreshSeconds.
  const Control& control = *item_.control;
  return control.type == ControlType::kOneOf && control.Has(Control::kCallback) && control.refresh_interval() == 0 &&
         session_.engine().tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, settings::kMonitorForm) ==
             control.page;
}

// 0 for never.
int QuestionRow::RefreshSeconds() const {
  const Control& control = *item_.control;
  const int interval = control.refresh_interval();
  if (control.type == ControlType::kDate || control.type == ControlType::kTime) {
    // An interval of 30 gives 6 seconds. One of 0 gives 1, so a clock runs even if its control
    // asks for no refresh.
    return std::max(interval / kIntervalsInASecond, 1);
  }
  if (IsSensorReading()) return kSecondsBetweenReadings;
  if (interval == 0 || control.type == ControlType::kAction) return interval;
  // Half the wait of a clock with the same interval: 30 gives 3. An interval of 5 would divide to
  // 0, which means never, and is raised to 1.
  return std::max(interval / (2 * kIntervalsInASecond), 1);
}

void QuestionRow::Tick() {
  const CPointerDevice* pointer = session_.runtime().pointer_device();
  // Reading the sensors or the registers takes long enough to make a moving pointer stutter.
  const bool pointer_is_busy = pointer && pointer->IsBusy();
  if (view().IsVisible() && !pointer_is_busy) readouts_.Tick();
  const Control& control = *item_.control;
  // A driver's periodic action is usually hidden by the very condition that marks it, and is still called.
  const bool is_periodic_action = control.type == ControlType::kAction && control.refresh_interval() != 0;
  const int period = RefreshSeconds();
  // The count is raised last, so it stands still while an ordinary row is hidden. With a period of
  // 3, two ticks return here and the third goes on.
  if (period == 0 || (!view().IsVisible() && !is_periodic_action) || ++seconds_waited_ < period) return;
  seconds_waited_ = 0;
  // The count is already back at 0, so a reading that meets a busy pointer is left out, and the
  // next try comes a whole period later.
  if (IsSensorReading() && pointer_is_busy) return;
  FetchValue(session_.engine(), control);
  // Only an item that shows its own source takes its prompt from the control again; the others
  // keep the one they were given. The string may have been rewritten by the driver just called.
  if (item_.control == item_.source && control.type != ControlType::kOrderedList) {
    item_.prompt = session_.String(control.handle, control.prompt);
  }
  // The conditions must be judged again too, as they may depend on what was just fetched.
  Refresh();
}

}  // namespace vantrel::app
