/*
 * Turns raw board readings into the coloured, unit-bearing lines that pages show. GetOverviewText
 * formats a number with WithUnit and then puts the warning colour in front if the number lies
 * outside its entry in kSafeRanges. Fan speeds are checked against a limit from the edited
 * settings instead of that table. The remaining functions read a protocol or a constant and fall
 * back to a placeholder when there is no answer.
 */
#include "app/board/overview_texts.h"

#include "app/board/working_byte.h"
#include "platform/board_settings.h"
#include "platform/byte_reader.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"

namespace vantrel::app {
namespace {

constexpr TextView kLabelColour = u"\x1B[;37;m";
constexpr TextView kValueColour = u"\x1B[;45;m";
constexpr TextView kWarningColour = u"\x1B[;42;m";

// Both bounds are still within the range. INT64_MIN as the lowest means that a low reading is not
// warned about.
struct SafeRange {
  BoardValue value;
  int64_t lowest;
  int64_t highest;
};

constexpr SafeRange kSafeRanges[] = {
    {BoardValue::kCoreMillivolts, INT64_MIN, 1630}, {BoardValue::kMemoryMillivolts, INT64_MIN, 2000},
    {BoardValue::kCpuDegrees, INT64_MIN, 84},       {BoardValue::kBoardDegrees, INT64_MIN, 59},
    {BoardValue::kRail3Millivolts, 2970, 3630},     {BoardValue::kRail5Millivolts, 4500, 5500},
    {BoardValue::kRail12Millivolts, 10800, 13200},
};

Text WarnedIf(bool warn, const Text& text) { return warn ? Text(kWarningColour) + text : text; }

// Trailing zeros go first, then a bare point: 36500 becomes "36.500" and then "36.5x", while 40000
// becomes "40." and then "40x". The point stops the loop, so zeros of the whole part stay.
Text RatioText(int64_t thousandths) {
  Text text = Format(u"%d.%03d", thousandths / 1000, thousandths % 1000);
  while (text.ends_with(u'0')) text.pop_back();
  if (text.ends_with(u'.')) text.pop_back();
  return text + u'x';
}

Text WithUnit(BoardValue value, int64_t reading) {
  switch (value) {
    case BoardValue::kProcessorMhz:
    case BoardValue::kMemoryMhz: return Format(u"%d MHz", reading);
    case BoardValue::kBaseClockTenthsOfMhz: return Format(u"%d.%d MHz", reading / 10, reading % 10);
    case BoardValue::kRatioThousandths: return RatioText(reading);
    case BoardValue::kCpuDegrees:
    case BoardValue::kBoardDegrees: return Format(u"%d°C", reading);
    case BoardValue::kMemoryMegabytes: return Format(u"%d MB", reading);
    // What is left are the voltages, in millivolts: 1350 gives "1.350 V". A new BoardValue with
    // another unit needs a case of its own.
    default: return Format(u"%d.%03d V", reading / 1000, reading % 1000);
  }
}

}  // namespace

Text GetOverviewText(BoardValue value, int64_t reading) {
  bool unsafe = false;
  // A value without an entry is never marked. A rail with a lower bound is marked when it reads 0.
  for (const SafeRange& range : kSafeRanges) {
    unsafe |= range.value == value && (reading < range.lowest || reading > range.highest);
  }
  return WarnedIf(unsafe, WithUnit(value, reading));
}

Text GetFanText(engine::Engine& engine, size_t fan, int64_t rpm) {
  constexpr int kLimitStep = 100;
  // Returning here also keeps a fan without a speed from indexing the limit table, which has no
  // range check.
  if (rpm <= 0) return Text(kLabelColour).append(kNotAvailable);
  const uint8_t limit = WorkingByte(engine, settings::kFanSettingsStore, settings::kFanLowLimitBytes[fan]).Get();
  // A stored 5 warns at (5 + 1) * 100 = 600 RPM and below; a stored 0 turns the warning off.
  return WarnedIf(limit != 0 && rpm <= (limit + 1) * kLimitStep, Format(u"%d RPM", rpm));
}

Text GetBoardModelText() { return Format(u"%a    BIOS Ver. %d", settings::kBoardModel, settings::kFirmwareVersion); }

Text GetProcessorName() {
  constexpr size_t kLineLength = 38;
  auto* processors = LocateProtocol<PROCESSOR_NAME_PROTOCOL>();
  const PROCESSOR_NAME_RECORD* record = nullptr;
  if (!processors || EFI_ERROR(processors->GetRecord(processors, 0, &record)) || !record || !record->Name) return u" ";
  Text name = Widen(record->Name);
  // The search runs backwards from index 37, so the first line holds at most 37 characters.
  // Shorter names, and names without a blank there, stay on one line.
  const size_t blank = name.rfind(u' ', kLineLength - 1);
  if (name.size() >= kLineLength && blank != Text::npos) name[blank] = u'\n';
  return name;
}

Text GetMemorySummary() {
  return Format(u"%d MB (DDR4 %dMHz)", GetBoardValue(BoardValue::kMemoryMegabytes),
                GetBoardValue(BoardValue::kMemoryMhz));
}

Text GetDimmText(size_t slot) {
  const TextView label = settings::kMemorySlots[slot];
  const auto* memory = LocateProtocol<MEMORY_INFO_PROTOCOL>();
  // Without the protocol the value is left empty; a slot whose module can't be read shows
  // kNotAvailable.
  if (!memory) return LabelledText(label, {});
  MEMORY_MODULE_RECORD module{};
  if (EFI_ERROR(memory->GetModule(slot, &module))) return LabelledText(label, kNotAvailable);
  const Text maker = ByteReader(BytesOf(module)).FixedText(std::size(module.Maker));
  return LabelledText(label, Format(u"%s %dMB %dMHz", maker, module.Megabytes, module.Mhz));
}

Text LabelledText(TextView label, TextView value) {
  return Format(u"%s%s: %s%s", kLabelColour, label, kValueColour, value);
}

}  // namespace vantrel::app
