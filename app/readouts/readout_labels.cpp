/*
 * Shows live readings beside a question. The constructor picks the readings by the question's
 * prompt, AddTo makes a text control for each and fills it, and Tick refreshes them every third
 * call. A question without readings keeps an empty list, which makes the other methods do nothing
 * and the width 0.
 */
#include "app/readouts/readout_labels.h"

#include <algorithm>

#include "app/core/session.h"
#include "engine/engine.h"
#include "platform/board_settings.h"
#include "platform/readout_settings.h"

namespace vantrel::app {
namespace {

using namespace gui;

constexpr int kSecondsBetweenReadings = 3;
constexpr int kTimingWidth = 6 * theme::kGrid;
constexpr int kVoltageWidth = 8 * theme::kGrid;
constexpr auto kLabel = MakeStyle(prop::kHeight(theme::kControlHeight), prop::kFontSize(theme::kBodySize),
                                  prop::kTextAlign(Alignment::kEnd), prop::kTextVerticalAlign(Alignment::kCenter),
                                  prop::kText.normal(theme::kMuted));

int WidthOf(Readout readout) { return readout == Readout::kVoltage ? kVoltageWidth : kTimingWidth; }

// Elsewhere the same string id is another text.
bool MayHaveReadouts(Session& session, const engine::Control& question) {
  if (question.type != engine::ControlType::kOneOf && question.type != engine::ControlType::kString) return false;
  // The question has to be on one of the listed forms of the setup form set; a matching prompt
  // alone is not enough.
  return std::ranges::any_of(settings::kFormsWithReadouts, [&](uint16_t form) {
    return session.engine().tables.FindPageByFormSet(settings::SETUP_FORMSET_GUID, form) == question.page;
  });
}

}  // namespace

ReadoutLabels::ReadoutLabels(Session& session, const engine::Control& question) : prompt_(question.prompt) {
  if (!MayHaveReadouts(session, question)) return;
  for (const Readout readout : ListReadouts(prompt_)) labels_.push_back({readout});
}

int ReadoutLabels::width() const {
  int width = 0;
  // A gap is counted for the last label too: two channels take 2 * (6 + 1) = 14 grid units, a
  // voltage 8 + 1 = 9.
  for (const Label& label : labels_) width += WidthOf(label.readout) + theme::kGrid;
  return width;
}

void ReadoutLabels::AddTo(CControl& row) {
  // The pointer is kept for later refreshes, so the row must live as long as Tick is called.
  for (Label& label : labels_) label.control = &Add<CTextControl>(row, kLabel, prop::kWidth(WidthOf(label.readout)));
  Refresh();
}

void ReadoutLabels::Tick() {
  // Calls one and two return here and the third reads again. The first reading does not wait, as
  // AddTo refreshes at once.
  if (++seconds_waited_ < kSecondsBetweenReadings) return;
  seconds_waited_ = 0;
  Refresh();
}

void ReadoutLabels::Refresh() {
  for (Label& label : labels_) {
    Text text = GetRegisterReadoutText(prompt_, label.readout);
    // An unchanged text is not set again. As shown starts empty, a reading without text leaves the
    // control untouched.
    if (!label.control || text == label.shown) continue;
    label.shown = std::move(text);
    SetText(*label.control, label.shown);
  }
}

}  // namespace vantrel::app
