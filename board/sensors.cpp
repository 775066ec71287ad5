/*
 * Simulates the board's hardware monitor: the constructor installs a protocol that answers for any
 * sensor id and hooks the questions of the monitor form. Both ways end in Read, which returns a
 * forced reading if there is one, works a fan's speed out from its duty, or takes a fixed centre
 * with noise around it. The form set must already be on the board when a Sensors is constructed.
 * The fan controller is looked up only when a fan is read, so it may be added later.
 */
#include "board/sensors.h"

#include "board/board.h"
#include "board/fan_controller.h"
#include "board/main_form_set.h"
#include "board/main_forms_ids.h"
#include "platform/board_settings.h"
#include "platform/format.h"
#include "platform/result.h"
#include "platform/uefi/hii_string.h"

namespace vantrel::board {
namespace {

namespace sensor = settings::sensor;
namespace question = main_forms::question;
namespace message = main_forms::message;

constexpr int32_t kCpuDegrees = 42;

Text Degrees(int32_t tenths) { return Format(u"%d°C", tenths / 10); }
Text Speed(int32_t rpm) { return Format(u"%d RPM", rpm); }
// The padding keeps the zeros of the fraction: 5040 gives "5.040 V", which without it would read
// "5.40 V".
Text Volts(int32_t millivolts) { return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000); }

// The first option of each question on the monitor form is its sensor's reading.
struct Reading {
  EFI_QUESTION_ID question;
  EFI_STRING_ID option;
  uint16_t sensor;
  Text (*format)(int32_t reading);
};

// The place in kFans is also the fan number that Read hands to FanController, so each row must
// keep its question and its index paired.
constexpr Reading kReadings[] = {
    {question::kCpuTemperature, message::kCpuTemperatureReading, sensor::kCpuTemperature, Degrees},
    {question::kBoardTemperature, message::kBoardTemperatureReading, sensor::kBoardTemperature, Degrees},
    {question::kCpuFanSpeed, message::kCpuFanSpeedReading, sensor::kFans[0], Speed},
    {question::kChassis1FanSpeed, message::kChassis1FanSpeedReading, sensor::kFans[1], Speed},
    {question::kChassis2FanSpeed, message::kChassis2FanSpeedReading, sensor::kFans[2], Speed},
    {question::kCpuRail, message::kCpuRailReading, sensor::kCoreVoltage, Volts},
    {question::kRail3V, message::kRail3VReading, sensor::kRail3V, Volts},
    {question::kRail5V, message::kRail5VReading, sensor::kRail5V, Volts},
    {question::kRail12V, message::kRail12VReading, sensor::kRail12V, Volts},
};

void SetInAllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id, const Text& text) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  char languages[128] = {};
  size_t size = sizeof(languages);
  // A list that does not fit in the array makes GetLanguages fail, and then the texts stay as they
  // are.
  if (!strings || EFI_ERROR(strings->GetLanguages(strings, handle, languages, &size))) return;
  // The list is separated by semicolons. With "en-US;fr-FR" the first pass takes five characters
  // and removes six; the last code has no semicolon after it, so std::min keeps the removal within
  // the view.
  for (std::string_view rest = languages; !rest.empty();) {
    const std::string language(rest.substr(0, rest.find(';')));
    IgnoreStatus(strings->SetString(strings, handle, id, language.c_str(), text.c_str(), nullptr),
                 "a language that the string cannot be set in shows the text it had");
    rest.remove_prefix(std::min(rest.size(), language.size() + 1));
  }
}

}  // namespace

Sensors::Sensors(Board& board) : board_(board) {
  IgnoreStatus(installed_.Install(nullptr, &monitor_.table),
               "a board service that cannot be installed is one the driver goes without, as on a board that has none");
  UpdateMonitorForm(board);
}

void Sensors::UpdateMonitorForm(Board& board) {
  MainFormSet& forms = *board.Find<MainFormSet>();
  for (const Reading& reading : kReadings) {
    // The handler keeps references to the form set and to the row, so it relies on kReadings being
    // static and on this object outliving the form's use.
    forms.OnQuestion(reading.question, [this, &forms, &reading](BrowserAction action, auto*, auto*) {
      if (action == BrowserAction::kChanging || action == BrowserAction::kRetrieve) {
        SetInAllLanguages(forms.hii_handle(), reading.option, reading.format(Read(reading.sensor)));
      }
      // Any other answer to kChanging would take the user's choice back.
      return action == BrowserAction::kChanging ? EFI_SUCCESS : EFI_UNSUPPORTED;
    });
  }
}

// Temperatures are in tenths of a degree, rails in millivolts and fans in RPM, to match the
// formatters in kReadings. An unknown id reads 0.
int32_t Sensors::Read(uint16_t id) {
  if (const auto forced = forced_.find(id); forced != forced_.end()) return forced->second;
  for (size_t fan = 0; fan < std::size(sensor::kFans); ++fan) {
    if (id != sensor::kFans[fan]) continue;
    const FanController& fans = *board_.Find<FanController>();
    const int32_t rpm = FanController::Rpm(fan, fans.Duty(fan, kCpuDegrees));
    // The noise is one percent of the speed. Below 100 RPM the amplitude is 0, so a stopped fan
    // reads exactly 0.
    return rpm + Noise(rpm / 100);
  }
  switch (id) {
    case sensor::kCpuTemperature: return 10 * kCpuDegrees + Noise(18);
    case sensor::kBoardTemperature: return 314 + Noise(3);
    case sensor::kCoreVoltage: return 1216 + 8 * Noise(2);
    case sensor::kRail3V: return 3328 + 8 * Noise(1);
    case sensor::kRail5V: return 5040 + 10 * Noise(1);
    case sensor::kRail12V: return 12096 + 24 * Noise(1);
    default: return 0;
  }
}

int32_t EFIAPI Sensors::ReadSlot(HARDWARE_MONITOR_PROTOCOL* self, uint16_t id) { return Bound::OwnerOf(self).Read(id); }

// Returns a value from -amplitude to amplitude. It uses the upper half of the state because the
// low bits of such a generator repeat soonest. From the initial state of 1 the upper half becomes
// 15496; for amplitude 18 that is 30 modulo 37, hence 12, and the CPU reads 432 tenths, shown as
// 43°C.
int32_t Sensors::Noise(int32_t amplitude) {
  noise_ = noise_ * 1664525 + 1013904223;  // a linear congruential generator
  return static_cast<int32_t>(noise_ >> 16) % (2 * amplitude + 1) - amplitude;
}

}  // namespace vantrel::board
