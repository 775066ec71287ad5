#include "app/dialogs/date_time_page.h"

#include "app/core/dialog.h"
#include "app/core/session.h"
#include "app/dialogs/message_box.h"
#include "app/quick/pending_time.h"
#include "gui/controls/edit_control.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr Size kBody{64 * theme::kGrid, 31 * theme::kGrid};
constexpr int kColumns = 3;
constexpr int kBoxWidth = 18 * theme::kGrid;
constexpr int kBoxHeight = 6 * theme::kGrid;
constexpr int kGap = (kBody.width - kColumns * kBoxWidth) / (kColumns - 1);
constexpr int kFirstRowY = 10 * theme::kGrid;
constexpr int kRowPitch = 11 * theme::kGrid;
constexpr int kLabelHeight = 3 * theme::kGrid;

constexpr auto kMuted = MakeStyle(prop::kFontSize(theme::kSmallSize), prop::kText.normal(theme::kMuted));
constexpr auto kCentred = MakeStyle(prop::kFontSize(theme::kHeadingSize), prop::kTextAlign(Alignment::kCenter));
constexpr auto kSeparator =
    MakeStyle(kCentred, prop::kTextVerticalAlign(Alignment::kCenter), prop::kText.normal(theme::kMuted));

struct Field {
  TimeField field;
  EFI_STRING_ID label;
  // Always shown, with zeros in front. A value out of range is corrected, not refused, so the box takes all that
  // they can say.
  uint8_t digits;
  const char16_t* separator;
};

constexpr Field kFields[] = {
    {TimeField::kMonth, strings::kMonth, 2, u"/"},   {TimeField::kDay, strings::kDay, 2, u"/"},
    {TimeField::kYear, strings::kYear, 4, u""},      {TimeField::kHour, strings::kHour, 2, u":"},
    {TimeField::kMinute, strings::kMinute, 2, u":"}, {TimeField::kSecond, strings::kSecond, 2, u""},
};

constexpr uint64_t LargestOf(uint8_t digits) {
  uint64_t largest = 0;
  for (uint8_t i = 0; i < digits; ++i) largest = largest * 10 + 9;
  return largest;
}

class DateTimePage final : public Dialog {
 public:
  explicit DateTimePage(Session& session) : Dialog(session, session.String(strings::kDateTimeTitle), kBody) {
    SetCaption(Add<CTextControl>(body(), kMuted, At(0, 0, kBody.width, kFirstRowY - theme::kGrid)),
               strings::kDateTimeHint);
    for (const Field& field : kFields) AddField(field);
    AddButton(strings::kDateTimeSave, [this] { SaveDateTime(); });
    AddButton(strings::kDateTimeCancel, [this] { Close(); });
  }

  void Refresh() override {
    if (ticking_) time_.ReadClock();
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->BindValue(static_cast<uint64_t>(time_.Get(kFields[i].field)));
  }

  void OnTick() override {
    if (ticking_) Refresh();
  }

 private:
  void AddField(const Field& field) {
    const int place = static_cast<int>(boxes_.size());
    const int x = place % kColumns * (kBoxWidth + kGap);
    const int y = kFirstRowY + place / kColumns * kRowPitch;
    SetCaption(Add<CTextControl>(body(), kMuted, At(x, y, kBoxWidth, kLabelHeight)), field.label);
    auto& box =
        Add<CEditControl>(body(), kCentred, At(x, y + kLabelHeight, kBoxWidth, kBoxHeight), prop::kCommitOnLeave(true));
    box.SetFocusable(true);
    box.SetValueKind(ValueKind::kInt16);
    box.SetValueBuffer(NumberRange{.maximum = LargestOf(field.digits), .step = 1, .digits = field.digits});
    box.on_edit_started = [this] { ticking_ = false; };
    box.on_change = [this, &field](const ControlValue& value) { OnFieldChanged(field.field, value); };
    boxes_.push_back(&box);
    if (*field.separator == 0) return;
    SetText(Add<CTextControl>(body(), kSeparator, At(x + kBoxWidth, y + kLabelHeight, kGap, kBoxHeight)),
            field.separator);
  }

  void OnFieldChanged(TimeField field, const ControlValue& entry) {
    const auto* value = std::get_if<uint64_t>(&entry);
    if (!value) return;
    time_.Set(field, static_cast<int>(*value));
    Refresh();
  }

  void SaveDateTime() {
    if (ticking_) time_.ReadClock();
    if (EFI_ERROR(time_.WriteClock())) {
      ShowMessageBox(session(), strings::kErrorTitle, strings::kSetClockFailed);
      return;
    }
    Close();
  }

  PendingTime time_;
  std::vector<CEditControl*> boxes_;
  bool ticking_ = true;
};

}  // namespace

void OpenDateTimePage(Session& session) { session.navigator().Open<DateTimePage>(session); }

}  // namespace vantrel::app
