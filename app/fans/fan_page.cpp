/*
 * Shows one fan at a time as a chart with draggable points, surrounded by the choices of fan,
 * profile, output mode and fan stop. ShowFan loads the record in use from FanControl into the
 * chart, which then holds the state being edited. Choosing a profile or switching the mode applies
 * at once, while a dragged manual curve or a toggled fan stop waits for Apply. The chart counts in
 * its own pixels, so points are converted on the way in and out. After a change to the chart's
 * state, UpdateControls derives the look of the controls from it.
 */
#include "app/fans/fan_page.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/core/dialog.h"
#include "app/core/session.h"
#include "app/fans/fan_control.h"
#include "gui/charts/fan_curve_container.h"
#include "gui/charts/fan_plot.h"
#include "gui/controls/image_button_control.h"
#include "gui/controls/state_image_button_control.h"
#include "gui/controls/switch_control.h"
#include "platform/fans/fan_units.h"
#include "platform/firmware.h"
#include "platform/format.h"
#include "platform/result.h"
#include "resources/picture_ids.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr EFI_STRING_ID kFanNames[kFanCount] = {strings::kCpuFan, strings::kChassis1Fan, strings::kChassis2Fan};

struct ProfileButton {
  FanProfile profile;
  EFI_STRING_ID caption;
};
// The buttons stand from left to right in this order, and profile_buttons_ uses the same indices,
// which UpdateControls and FocusProfile rely on.
constexpr ProfileButton kProfiles[] = {
    {FanProfile::kStandard, strings::kFanStandard}, {FanProfile::kSilent, strings::kFanSilent},
    {FanProfile::kTurbo, strings::kFanTurbo},       {FanProfile::kFullSpeed, strings::kFanFullSpeed},
    {FanProfile::kManual, strings::kFanManual},
};

constexpr Size kBody{888, 480};
constexpr int kTop = 64;
constexpr int kListWidth = 176;
constexpr int kRight = kListWidth + 3 * theme::kGrid;
constexpr int kPitch = theme::kRowHeight + theme::kGrid;
constexpr int kProfileWidth = 131;
constexpr int kSwitchWidth = 16 * theme::kGrid;
constexpr Point kChartPlace{kRight + 88, kTop + kPitch};

// The plot has one size on every screen, so these are the screen's pixels.
constexpr int kHandleSize = 21;
// Leaves room for a handle centred on the plot's edge: 21 / 2 gives 10 pixels on each side.
constexpr int kPlotMargin = kHandleSize / 2;
constexpr Size kChart{kFanPlot.width + 2 * kPlotMargin, kFanPlot.height + 2 * kPlotMargin};
constexpr Size kAxisLabel{64, 24};
// One step serves both axes, as temperature and duty both run from 0 to kFullScale.
constexpr int kAxisStep = 20;
// Around the chart and its axis labels; the pictures have this size.
constexpr Rect kPanelFrame{-kAxisLabel.width - 8, -12, kChart.width + kAxisLabel.width + 38,
                           kChart.height + kAxisLabel.height + 24};

constexpr auto kNote = MakeStyle(prop::kFontSize(theme::kSmallSize), prop::kText.normal(theme::kMuted));
constexpr auto kCentred = MakeStyle(prop::kTextVerticalAlign(Alignment::kCenter));
constexpr int kCheckBoxSize = 18;
constexpr auto kCheckBox =
    MakeStyle(prop::kImage.normal(pictures::kControlsCheckOff), prop::kImage.focus(pictures::kControlsCheckLit),
              prop::kImage.hover(pictures::kControlsCheckOn), prop::kImage.hover_focus(pictures::kControlsCheckOnLit),
              prop::kFocusable(true));
constexpr auto kHandle =
    MakeStyle(prop::kImage.normal(pictures::kChartPoint), prop::kImage.hover(pictures::kChartPointHover),
              prop::kImage.focus(pictures::kChartPointFocus));

// As the chart shows it: no manual point lies where it could not be dragged.
FAN_CURVE_RECORD ChartRecord(FAN_CURVE_RECORD record) {
  // The record is a copy, so the published one keeps its points. With a StartTemperature of 30, a
  // stored X of 20 is shown at 30 and an X of 40 stays.
  for (int32_t& x : record.Manual.X) x = std::max<int32_t>(x, record.StartTemperature);
  for (int32_t& y : record.Manual.Y) y = std::max<int32_t>(y, record.MinimumDuty);
  // The curve ends at full duty, whatever was stored for its last point.
  record.Manual.Y.back() = kFullDuty;
  return ScaleRecordToChart(record, kFanPlot);
}

void MarkChosen(CButtonControl& button, bool chosen) {
  button.appearance().text.normal = chosen ? theme::kAccent : theme::kText;
  button.appearance().fill.normal = chosen ? theme::kFocused : theme::kRaised;
  button.UpdateStateColours();
}

// Hidden wins: with `shown` false, `enabled` has no effect.
void SetState(CControl& control, bool shown, bool enabled) {
  control.SetEnableState(!shown ? EnableState::kHidden : enabled ? EnableState::kNormal : EnableState::kDisabled);
}

class FanPage final : public Dialog {
 public:
  // The controls must all exist before ShowFan, which updates every one of them, and the frames
  // must exist before AddChart, which places them. The records are built anew just before ShowFan,
  // so the chart starts from the present working copy.
  explicit FanPage(Session& session)
      : Dialog(session, session.String(strings::kFanPageTitle), kBody), fans_(session.Get<FanControl>()) {
    SetCaption(Add<CTextControl>(body(), kNote, At(0, 0, kBody.width, kTop - theme::kGrid)), strings::kFanPageHelp);
    AddFanList();
    AddFrames();
    AddChart();
    AddProfiles();
    AddSwitches();
    undo_ = &AddButton(strings::kFanUndo, [this] { UndoFanCurve(); });
    apply_ = &AddButton(strings::kFanApply, [this] { ApplyFanCurve(); });
    AddButton(strings::kExitWithEsc, [this] { Close(); });
    fans_.BuildFanCurveRecords();
    ShowFan(0);
  }

 private:
  CButtonControl& AddBodyButton(EFI_STRING_ID caption, int x, int y, int width, Action action) {
    auto& button = Add<CButtonControl>(body(), At(x, y, width, theme::kRowHeight), prop::kFontSize(theme::kSmallSize));
    SetCaption(button, caption);
    button.on_activate = std::move(action);
    return button;
  }

  // A fan chosen in the list shows its chart. The controls on the right are for that fan, and rest while the focus is
  // in the list.
  void AddFanList() {
    for (size_t fan = 0; fan < kFanCount; ++fan) {
      const int y = kTop + static_cast<int>(fan) * kPitch;
      fan_buttons_[fan] = &AddBodyButton(kFanNames[fan], 0, y, kListWidth, [this, fan] { ShowFan(fan); });
      fan_buttons_[fan]->on_focus_change = [this](bool focused) { SetRightPanelActive(!focused); };
    }
    AddBodyButton(strings::kFanOptimizeAll, 0, kBody.height - theme::kRowHeight, kListWidth,
                  [this] { OptimizeAllFans(); });
  }

  // Below the chart, which takes the pointer where they overlap.
  void AddFrames() {
    // Each pair joins the member to be filled with its picture. ShowPanelActive later shows just
    // one of the two frames.
    for (auto [frame, picture] :
         {std::pair{&panel_frame_, pictures::kChartPanelFrame}, {&list_frame_, pictures::kChartListFrame}}) {
      *frame = &Add<CImageButtonControl>(body(), prop::kImage.normal(picture));
      (*frame)->view().SetAcceptsPointer(false);
    }
  }

  void AddChart() {
    chart_ = &Add<CFanCurveContainer>(body(), prop::kX(kChartPlace.x), prop::kY(kChartPlace.y));
    chart_->view().SetSize(kChart);
    for (CControl* frame : {panel_frame_, list_frame_}) {
      frame->view().SetFrame(kPanelFrame.Translated(chart_->view().GetPosition()));
    }
    for (auto& handle : handles_) {
      handle = &Add<CImageButtonControl>(*chart_, kHandle);
      handle->view().SetSize({kHandleSize, kHandleSize});
    }
    // Each move checks the curve again, so Undo and Apply wake up as soon as it differs from the
    // saved one.
    chart_->on_points_moved = [this] { UpdateControls(); };

    // The labels belong to the body and not to the chart, so the plot is worked out in the body's
    // coordinates.
    const Rect plot = Rect::At(chart_->view().GetPosition() + Point{kPlotMargin, kPlotMargin}, kFanPlot);
    for (int value = 0; value <= kFullScale; value += kAxisStep) {
      const int x = plot.x + Rescale(value, kFullScale, plot.width);
      // Screen rows count downwards, so 0 lies at the plot's bottom and kFullScale at its top.
      const int y = plot.Bottom() - Rescale(value, kFullScale, plot.height);
      AddAxisLabel(Format(u"%d\u00B0C", value), {x - kAxisLabel.width / 2, plot.Bottom() + kPlotMargin},
                   Alignment::kCenter);
      AddAxisLabel(Format(u"%d%%", value), {plot.x - kPlotMargin - kAxisLabel.width, y - kAxisLabel.height / 2},
                   Alignment::kEnd);
    }
  }

  void AddAxisLabel(Text text, Point place, Alignment alignment) {
    auto& label = Add<CTextControl>(body(), kNote, kCentred, prop::kTextAlign(alignment));
    label.view().SetFrame(Rect::At(place, kAxisLabel));
    SetText(label, std::move(text));
  }

  void AddProfiles() {
    for (size_t i = 0; const ProfileButton& entry : kProfiles) {
      const int x = kRight + static_cast<int>(i) * (kProfileWidth + theme::kGrid);
      // The handler may keep a reference to its entry because kProfiles has static storage.
      profile_buttons_[i++] = &AddBodyButton(entry.caption, x, kBody.height - theme::kRowHeight, kProfileWidth,
                                             [this, &entry] { FanProfileChosen(entry.profile); });
    }
  }

  CSwitchControl& AddSwitch(int x, SwitchLabels labels, void (FanPage::*on_change)(bool)) {
    auto& control = Add<CSwitchControl>(body(), At(x, kTop, kSwitchWidth, theme::kControlHeight),
                                        prop::kSwitchLabels(labels), prop::kFocusable(true));
    control.SetValueKind(ValueKind::kBoolean);
    // The value must hold a uint64_t, or std::get fails. UpdateControls binds the mode switch with
    // that type too.
    control.on_change = [this, on_change](const ControlValue& value) {
      (this->*on_change)(std::get<uint64_t>(value) != 0);
    };
    return control;
  }

  void AddSwitches() {
    mode_ = &AddSwitch(kRight, SwitchLabels::kPwmDc, &FanPage::FanModeSwitched);
    // A check box and its text, at the right end of the switch's row.
    const int x = kBody.width - kListWidth - kCheckBoxSize - theme::kGrid;
    stop_ = &Add<CStateImageButtonControl>(
        body(), kCheckBox, At(x, kTop + (theme::kControlHeight - kCheckBoxSize) / 2, kCheckBoxSize, kCheckBoxSize));
    stop_->on_activate = [this] { FanStopToggled(); };
    stop_label_ = &Add<CTextControl>(body(), kCentred,
                                     At(x + kCheckBoxSize + theme::kGrid, kTop, kListWidth, theme::kControlHeight));
    SetCaption(*stop_label_, strings::kFanStop);
  }

  FanProfile profile() const { return chart_->GetCurveMode(); }
  FAN_CURVE points() const { return FromChartCoordinates(chart_->GetPointPositions(), kFanPlot); }
  // Both sides pass through the same conversion, so a drag that ends on the same temperatures and
  // duties counts as no change. The saved side is the record as ChartRecord adjusted it, so that
  // adjustment alone does not wake Apply.
  bool IsManualCurveChanged() const {
    const FAN_CURVE_RECORD& saved = chart_->GetRecord();
    return points() != FromChartCoordinates(saved.Manual, kFanPlot) ||
           chart_->HasFanStop() != (saved.FanStopEnabled != 0);
  }

  // The record in use, without any drag that was not applied.
  void LoadChart(FanProfile shown) {
    const FAN_CURVE_RECORD record = ChartRecord(fans_.record(fan_));
    chart_->SetRecord(record);
    // A fan without a choice of mode is loaded as kFixedMode, for which FanControl uses the PWM
    // record and leaves the output mode alone.
    chart_->SetCurveKind(FanControl::HasModeChoice(fan_) ? record.CurveKind : FanCurveKind::kFixedMode);
    chart_->SetFanStop(record.FanStopEnabled != 0);
    chart_->SetPointPositions(record.Manual);
    chart_->SetCurveMode(shown);
  }

  void UpdateControls() {
    for (size_t fan = 0; fan < kFanCount; ++fan) MarkChosen(*fan_buttons_[fan], fan == fan_);
    for (size_t i = 0; i < std::size(kProfiles); ++i) {
      MarkChosen(*profile_buttons_[i], kProfiles[i].profile == profile());
    }
    const bool manual = profile() == FanProfile::kManual;
    SetState(*mode_, FanControl::HasModeChoice(fan_), true);
    // The switch reads 1 for PWM and 0 for DC. kFixedMode also gives 1, but the switch is hidden
    // then.
    mode_->BindValue(uint64_t{chart_->GetCurveKind() != FanCurveKind::kDc});
    for (CControl* part : {stop_label_, static_cast<CControl*>(stop_)})
      SetState(*part, chart_->GetRecord().FanStopSupported != 0, manual);
    stop_->SetAlternate(chart_->HasFanStop());
    // Both stay disabled outside the manual profile, where there is no drag to apply or undo.
    for (CControl* button : {undo_, apply_}) SetState(*button, true, manual && IsManualCurveChanged());
    // This must follow the states set above, since it overrides some of them while the fan list
    // has the focus.
    ShowPanelActive();
    UpdateFocusOrder();
  }

  // While the fan list has the focus, the controls on the right show the chosen fan's settings but take no pointer,
  // and the curve's points cannot be dragged.
  void SetRightPanelActive(bool active) {
    panel_active_ = active;
    UpdateControls();
  }

  void ShowPanelActive() {
    panel_frame_->view().SetVisible(panel_active_);
    list_frame_->view().SetVisible(!panel_active_);
    if (profile() == FanProfile::kManual) {
      // The loop covers the inner handles only and leaves the first and the last as they are.
      for (size_t i = 1; i + 1 < handles_.size(); ++i) SetState(*handles_[i], true, panel_active_);
    }
    std::vector<CControl*> parts{mode_, undo_, apply_};
    for (CButtonControl* button : profile_buttons_) parts.push_back(button);
    if (chart_->GetRecord().FanStopSupported != 0) {
      parts.push_back(stop_);
      // Its text is greyed as a disabled one is, outside the manual profile too.
      if (!panel_active_) SetState(*stop_label_, true, false);
    }
    for (CControl* part : parts) {
      // It would not hear that the pointer left.
      if (!panel_active_ && part->IsHovered()) part->OnPointerLeave({});
      // Inactive is a mark beside the enable state, so a part keeps the state that UpdateControls
      // gave it while the list has the focus.
      part->SetInactive(!panel_active_);
      part->view().SetAcceptsPointer(panel_active_);
    }
  }

  void FocusProfile() {
    const auto* entry = std::ranges::find(kProfiles, profile(), &ProfileButton::profile);
    // A profile without a button puts the focus on the first one.
    Focus(&profile_buttons_[entry == std::end(kProfiles) ? 0 : entry - kProfiles]->view());
  }

  // A manual curve that was dragged but not applied stays with its fan until Apply, Undo or leaving the page.
  void ShowFan(size_t fan) {
    // Clearing first matters when a kept curve was dragged back to its saved form: the test below
    // then fails, and the old drag must not return.
    unapplied_[fan_].reset();
    // On the first call the chart has no record yet. The exchange gives false then, so nothing is
    // read from the chart.
    if (std::exchange(shown_, true) && profile() == FanProfile::kManual && IsManualCurveChanged()) {
      unapplied_[fan_] = Unapplied{chart_->GetPointPositions(), chart_->HasFanStop()};
    }
    fan_ = fan;
    LoadChart(fans_.record(fan).Profile);
    // For example, drag a point of fan 0, choose fan 1, then fan 0 again: the first switch keeps
    // the points, the second puts them over the loaded record, and Apply is enabled again.
    if (const auto& kept = unapplied_[fan]; kept && profile() == FanProfile::kManual) {
      chart_->SetPointPositions(kept->points);
      chart_->SetFanStop(kept->fan_stop);
    }
    FocusProfile();
    UpdateControls();
  }

  void ApplyCurrentFan() {
    unapplied_[fan_].reset();
    fans_.ApplyFanSettings(fan_, profile(), points(), chart_->GetCurveKind(), chart_->HasFanStop());
    // The applied points become the chart's saved ones. UpdateControls has to come after this, so
    // that it finds no change and disables Undo and Apply.
    chart_->SavePoints();
    UpdateControls();
  }

  void FanProfileChosen(FanProfile chosen) {
    // This must precede LoadChart, which reads the published record: the manual points shown are
    // those of the chart's present mode.
    if (chosen == FanProfile::kManual) fans_.SelectFanMode(fan_, chart_->GetCurveKind());
    LoadChart(chosen);
    ApplyCurrentFan();
  }

  // Each mode has its own record, so the chart is loaded anew while the shown profile is carried
  // over. A drag that was not applied is dropped.
  void FanModeSwitched(bool pwm) {
    fans_.SelectFanMode(fan_, pwm ? FanCurveKind::kPwm : FanCurveKind::kDc);
    LoadChart(profile());
    ApplyCurrentFan();
  }

  // Only the chart changes here. In the manual profile the toggle counts as a change to the curve,
  // and Apply passes it on.
  void FanStopToggled() {
    chart_->SetFanStop(!chart_->HasFanStop());
    UpdateControls();
  }

  void ApplyFanCurve() {
    // The focus moves away first, because applying ends with the Apply button disabled.
    FocusProfile();
    ApplyCurrentFan();
  }

  void UndoFanCurve() {
    unapplied_[fan_].reset();
    FocusProfile();
    // IsManualCurveChanged looks at the fan stop and the points, so both have to go back before
    // Undo and Apply can rest.
    chart_->SetFanStop(chart_->GetRecord().FanStopEnabled != 0);
    chart_->RestorePoints();
    UpdateControls();
  }

  void OptimizeAllFans() {
    // It stays installed, for a driver that looks for it later.
    EFI_HANDLE request = nullptr;
    // A null handle makes the firmware create a new one, so each press is a fresh installation
    // that drivers registered for this GUID are notified of. The interface is null: the GUID alone
    // is the message.
    IgnoreStatus(
        BootServices().InstallProtocolInterface(&request, &FAN_OPTIMIZE_REQUEST_GUID, EFI_NATIVE_INTERFACE, nullptr),
        "a request that cannot be installed leaves the fans as they are");
    // The curves start again from the calibrated least duties, so no drag that was not applied is kept.
    chart_->RestorePoints();
    for (auto& kept : unapplied_) kept.reset();
    fans_.ProgramFans();
    // Shown again only after ProgramFans has rebuilt the records, or the chart would keep the old
    // curves.
    ShowFan(fan_);
  }

  // Kept in pixels, the points go back into the chart without a conversion that could shift them.
  struct Unapplied {
    FAN_CURVE points;  // In the chart's pixels.
    bool fan_stop;
  };

  // The session's one FanControl, the same that ShowReplacedValues brings up to date, so this page
  // must not outlive the session.
  FanControl& fans_;
  size_t fan_ = 0;
  std::array<std::optional<Unapplied>, kFanCount> unapplied_{};
  // False until ShowFan has loaded the chart once.
  bool shown_ = false;
  bool panel_active_ = true;
  // These pointers, and those below, are filled by the Add steps of the constructor and stay null
  // until then.
  std::array<CButtonControl*, kFanCount> fan_buttons_{};
  std::array<CButtonControl*, std::size(kProfiles)> profile_buttons_{};
  CFanCurveContainer* chart_ = nullptr;
  std::array<CImageButtonControl*, FAN_CURVE::kPoints> handles_{};
  CControl* panel_frame_ = nullptr;
  CControl* list_frame_ = nullptr;
  CControl* mode_ = nullptr;
  CControl* stop_label_ = nullptr;
  CStateImageButtonControl* stop_ = nullptr;
  CControl* undo_ = nullptr;
  CControl* apply_ = nullptr;
};

}  // namespace

void OpenFanPage(Session& session) { session.navigator().Open<FanPage>(session); }

// Does nothing without a current page, or on one that belongs to no setup mode.
void FanPageHotKey(Session& session) {
  const Page* page = session.navigator().current();
  if (page && page->mode() != SetupMode::kNone) OpenFanPage(session);
}

}  // namespace vantrel::app
