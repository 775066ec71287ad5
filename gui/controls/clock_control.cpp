/*
 * Shows the firmware clock's time, date and weekday in three labels, with a small button beside
 * them. Refresh fills the labels from one reading, and OnHeightChanged places the parts around the
 * control's middle. The control takes the focus for the button: the Select key and a press of the
 * button both end in Activate, which reports on_activate only while the control is enabled.
 */
#include "gui/controls/clock_control.h"

#include "gui/runtime/runtime.h"
#include "gui/values/value_text.h"
#include "platform/calendar.h"
#include "platform/firmware.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::gui {
namespace {

// Refresh indexes this table with GetDayOfWeek, so the order must match its numbering, with Sunday
// at 0. The English name goes along with the string id to TextOf.
constexpr std::pair<uint16_t, TextView> kWeekdays[] = {
    {strings::kSunday, u"Sunday"},       {strings::kMonday, u"Monday"},     {strings::kTuesday, u"Tuesday"},
    {strings::kWednesday, u"Wednesday"}, {strings::kThursday, u"Thursday"}, {strings::kFriday, u"Friday"},
    {strings::kSaturday, u"Saturday"},
};

// In layout pixels, with y counted from the control's middle.
constexpr Rect kDateBox{4, -17, 70, 18};
constexpr Rect kWeekdayBox{4, -1, 70, 18};
constexpr Rect kTimeBox{74, -20, 78, 40};
constexpr Rect kButtonBox{152, -9, 18, 18};
constexpr Size kDefaultSize{176, 48};

// The button must not take the focus from the control around it. CButtonControl::Activate would
// then drop its presses, hence kReportWhenNotFocusable.
constexpr auto kButtonStyle =
    MakeStyle(prop::kFill(false), prop::kOutline(false), prop::kFocusable(false), prop::kReportWhenNotFocusable(true));

}  // namespace

CClockControl::CClockControl(CView& view)
    : CControl(view),
      time_(AddLine(theme::kTitleSize)),
      date_(AddLine(theme::kCaptionSize)),
      weekday_(AddLine(theme::kCaptionSize)),
      button_(content_view().Add<CButtonControl>()) {
  view.SetFocusable(true);
  view.SetSize({runtime().ScaleX(kDefaultSize.width), runtime().ScaleY(kDefaultSize.height)});
  button_.ApplyProperties(kButtonStyle);
  button_.on_activate = [this] { Activate(); };
  ShowButtonPicture(pictures::kControlsClockEdit);
  // A first reading is shown at once, before the refresher is started.
  Refresh();
  refresher_.Start(1);
}

CLabel& CClockControl::AddLine(int font_size) const {
  CLabel& label = AddLabel(content_view());
  label.SetFontSize(runtime().ScaleY(font_size));
  label.SetHorizontalAlignment(TextAlign::kCenter);
  label.SetMultiLine(false);
  return label;
}

void CClockControl::OnApplyProperties(const CScaledStyle& style) {
  CControl::OnApplyProperties(style);
  // The icon's normal and focus properties both set the one picture used in every look, so where a
  // style holds both, the later one in its list stays.
  for (const Property& property : style.properties()) {
    const bool is_icon = property.id == prop::kIcon.normal.id || property.id == prop::kIcon.focus.id;
    if (const auto* picture = std::get_if<Picture>(&property.value); picture && is_icon) ShowButtonPicture(*picture);
  }
  for (CLabel* label : {&date_, &time_, &weekday_}) label->SetFontFile(appearance().font_file);
  UpdateStateColours();
}

void CClockControl::ShowButtonPicture(const Picture& picture) {
  // The button looks its picture up by its current look, so all looks get the same one; otherwise
  // it would change or vanish on hover.
  for (const Look look : kAllLooks) button_.appearance().image[look] = picture;
  button_.UpdateStateColours();
}

void CClockControl::OnHeightChanged() {
  CControl::OnHeightChanged();
  const auto place = [this](CView& part, const Rect& box) {
    const CRuntime& screen = runtime();
    // Only the offset is scaled, as the content height is already in screen pixels. Unscaled, in a
    // content view 48 high, the weekday's box starts at 24 - 1 = 23 and the time's at 24 - 20 = 4.
    part.SetFrame({screen.ScaleX(box.x), content_view().GetHeight() / 2 + screen.ScaleY(box.y),
                   screen.ScaleX(box.width), screen.ScaleY(box.height)});
  };
  place(date_.view(), kDateBox);
  place(weekday_.view(), kWeekdayBox);
  place(time_.view(), kTimeBox);
  place(button_.view(), kButtonBox);
}

void CClockControl::Refresh() {
  EFI_TIME now{};
  // A clock that cannot be read keeps its last reading.
  if (RuntimeServices().GetTime(&now, nullptr) != EFI_SUCCESS || !IsValidDate(now)) return;
  // A label repaints only for another text.
  date_.SetText(ValueToDisplayText(now, ValueKind::kDate).value_or(Text()));
  time_.SetText(ValueToDisplayText(now, ValueKind::kShortTime).value_or(Text()));
  const auto& [id, english] = kWeekdays[GetDayOfWeek(now)];
  weekday_.SetText(runtime().services().TextOf(id, english));
}

void CClockControl::Activate() {
  if (IsEnabled()) Report(on_activate);
}

void CClockControl::SetEnableState(EnableState state) {
  CControl::SetEnableState(state);
  // The button has an enable state of its own and would otherwise keep its old look.
  button_.SetEnableState(state);
  UpdateStateColours();
}

void CClockControl::UpdateStateColours() {
  const Look look = GetLook();
  UpdateFrameColours(look);
  // At rest it is plain text on the bar that it stands in.
  const bool framed = look != Look::kNormal && look != Look::kDisabled;
  view().SetFill(framed);
  view().SetBorder(framed);
  // A look without a text colour of its own falls back to the normal one, so the labels do not
  // keep the colour of the look before.
  const Color colour = OrElse(appearance().text[look], appearance().text.normal);
  for (CLabel* label : {&date_, &time_, &weekday_}) label->view().SetColour(colour);
}

void CClockControl::OnPointerOver(const PointerEvent& event) {
  // Only the first event on entry is painted and passed to the parent; moves within the control
  // end here.
  if (!IsEnabled() || IsHovered()) return;
  CControl::OnPointerOver(event);
  UpdateStateColours();
  if (CView* parent = view().GetParent()) parent->PointerOver(event);
}

void CClockControl::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled()) return;
  CControl::OnPointerLeave(event);
  UpdateStateColours();
  if (CView* parent = view().GetParent()) parent->PointerLeave(event);
}

// The button cannot have the focus, so its key is answered here; other keys go on to the base.
bool CClockControl::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::kSelect) return CControl::OnKey(key);
  Activate();
  return true;
}

void CClockControl::OnFocusGained() {
  CControl::OnFocusGained();
  UpdateStateColours();
}

void CClockControl::OnFocusLost() {
  CControl::OnFocusLost();
  UpdateStateColours();
}

}  // namespace vantrel::gui
