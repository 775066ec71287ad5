/*
 * Turns the differences between a snapshot of the variables and the working values into lines of
 * text, and stores and reads such lines. BuildChangeLog collects changed settings first, then the
 * boot order, then passwords. ValueIn reads a control's bytes from either cache, and ValueText
 * words them to suit the control's type. WriteChangeLog puts a time stamp ahead of the lines and
 * ends each text with a terminator; ReadChangeLog splits the stored bytes again, so the stamp
 * comes back as the first line.
 */
#include "app/exits/change_log.h"

#include <algorithm>

#include "app/core/question_walk.h"
#include "boot/options/option_list.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/control_value.h"
#include "engine/questions/options.h"
#include "engine/values/order.h"
#include "engine/values/special_values.h"
#include "gui/text/colored_text.h"
#include "platform/board_settings.h"
#include "platform/byte_writer.h"
#include "platform/firmware.h"
#include "platform/format.h"
#include "platform/result.h"
#include "resources/string_ids.h"

namespace vantrel::app {
namespace {

using engine::Control;
using engine::ControlType;
using engine::Engine;

// The operating system can write the log, and each of its lines becomes a row on the screen.
constexpr size_t kMostLogLines = 1024;

Text OptionText(Engine& engine, const Control& control, uint64_t value) {
  const engine::ControlOptions choices = GetControlOptions(engine, control);
  if (choices.options.empty()) return {};
  const auto match = std::ranges::find(choices.options, value, &engine::Option::value);
  // A value that matches no option is worded as the first one.
  const engine::Option& option = match != choices.options.end() ? *match : choices.options.front();
  return engine.strings.GetHiiString(choices.handle, option.text).value_or(Text());
}

Text NumberText(const Control& control, uint64_t value) {
  const engine::Opcode opcode = control.opcode();
  const uint8_t display = opcode.U8(engine::field::kKindFlags) & EFI_IFR_DISPLAY;
  // A control that is not a numeric question is shown in hexadecimal whatever its flags: 31 reads
  // 1f there, and 31 in a decimal question.
  return Format(!opcode.Is(IfrOpcode::kNumeric) || display == EFI_IFR_DISPLAY_UINT_HEX ? u"%x" : u"%d", value);
}

Text ValueText(Engine& engine, const Control& control, Bytes value) {
  switch (control.type) {
    case ControlType::kNumeric: return NumberText(control, LoadLittleEndian(value));
    case ControlType::kString: return ByteReader(value).FixedText(value.size() / sizeof(char16_t));
    default: return OptionText(engine, control, LoadLittleEndian(value));
  }
}

// As a control would have seen it.
ByteVector ValueIn(const engine::VariableCache& cache, Engine& engine, const Control& control) {
  const engine::ValueRange range = StoredValueRange(control);
  ByteVector value(range.width);
  // The variable holds a language code but the control works with an index, so the code is
  // translated rather than copied.
  if (control.variable == engine::kLanguageVariable) {
    LanguageCodeToIndex(engine, cache.Get(control.variable), value);
  } else {
    cache.Read(control.variable, range.offset, value);
  }
  return value;
}

Text Trimmed(const Text& text) {
  // Cuts spaces only. With two spaces before "Fan" and one after, first is 2 and the last letter
  // is at 4, so 3 characters stay. A text of spaces alone becomes empty.
  const size_t first = text.find_first_not_of(u' ');
  return first == Text::npos ? Text() : text.substr(first, text.find_last_not_of(u' ') + 1 - first);
}

Text PromptOf(Engine& engine, const Control& control) {
  return Trimmed(engine.strings.GetHiiString(control.handle, control.prompt).value_or(Text()));
}

std::optional<Text> DescribeChange(Engine& engine, const engine::VariableCache& snapshot, const Control& control) {
  const ByteVector old_value = ValueIn(snapshot, engine, control);
  const ByteVector new_value = ValueIn(engine.values.working(), engine, control);
  if (old_value == new_value) return std::nullopt;
  const Text before = ValueText(engine, control, old_value);
  const Text after = ValueText(engine, control, new_value);
  // Different bytes can read the same, as when neither value matches an option and both show the
  // first; such a line would tell the reader nothing.
  if (before == after) return std::nullopt;
  return Format(u"%s [%s]->[%s]", PromptOf(engine, control), gui::CColoredText(before).Plain(),
                gui::CColoredText(after).Plain());
}

// The boot order's rows on the Boot tab are made from one question, whose prompt holds the place's number.
Text BootOrderPrompt(Engine& engine, size_t place) {
  Text prompt = u"Boot Option #%d";
  for (const engine::Page& page : engine.tables.pages()) {
    // The first one-of question on the boot order variable supplies the prompt; without one the
    // text above stands.
    const auto row = std::ranges::find_if(page.controls, [](const auto& control) {
      return control->type == ControlType::kOneOf && control->variable == engine::kBootOrderVariable;
    });
    if (row != page.controls.end()) {
      prompt = PromptOf(engine, **row);
      break;
    }
  }
  // Replaced by hand: the prompt comes from a form, and is no pattern to format with.
  if (const size_t at = prompt.find(u"%d"); at != Text::npos) prompt.replace(at, 2, Format(u"%d", place));
  return prompt;
}

template <typename Add>
void AddBootOrderChanges(Engine& engine, const engine::VariableCache& snapshot, const boot::OptionList& options,
                         const Add& add) {
  const engine::Order before = engine::ParseOrder(snapshot.Get(engine::kBootOrderVariable));
  const engine::Order after = engine::ParseOrder(engine.values.working().Get(engine::kBootOrderVariable));
  if (before == after) return;
  const auto name = [&options](const engine::Order& order, size_t place) -> Text {
    if (place >= order.size()) return {};
    const boot::BootOption* option = options.Find(order[place]);
    // An option that is not in the list is named by its number: 0x1A gives Boot001A.
    return option ? option->name : Format(u"Boot%04X", order[place]);
  };
  // Going from 1, 2, 3 to 2, 1, 3 gives lines for the first two places and none for the third.
  // Where one order is shorter, its side of the line is empty.
  for (size_t place = 0; place < std::max(before.size(), after.size()); ++place) {
    if (place < before.size() && place < after.size() && before[place] == after[place]) continue;
    add(Format(u"%s [%s]->[%s]", BootOrderPrompt(engine, place + 1), name(before, place), name(after, place)));
  }
}

}  // namespace

Text DescribeSetting(Engine& engine, const Control& control) {
  const Text value = ValueText(engine, control, ValueIn(engine.values.working(), engine, control));
  return Format(u"%s [%s]", PromptOf(engine, control), gui::CColoredText(value).Plain());
}

Text TimeStamp() {
  // Zeroed first, so a clock call that fails and writes nothing gives [00/00/00 00:00:00].
  EFI_TIME now{};
  IgnoreStatus(RuntimeServices().GetTime(&now, nullptr), "without the clock the entry has no time");
  return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

std::vector<Text> BuildChangeLog(Engine& engine, const engine::VariableCache& snapshot,
                                 const boot::OptionList& boot_options) {
  std::vector<Text> lines;
  const auto add = [&lines](Text line) {
    // A setting that stands on several forms can give the same line each time, so a line already
    // there is not added again.
    if (std::ranges::count(lines, line) == 0) lines.push_back(std::move(line));
  };
  for (const auto& control : ListSettings(engine, settings::kFormsWithoutChangeLog)) {
    if (auto line = DescribeChange(engine, snapshot, *control)) add(std::move(*line));
  }
  AddBootOrderChanges(engine, snapshot, boot_options, add);
  for (const auto& control : ListPasswords(engine, settings::kFormsWithoutChangeLog)) {
    // The line tells only that the password changed; neither the old nor the new value goes into
    // it.
    if (ValueIn(snapshot, engine, *control) != ValueIn(engine.values.working(), engine, *control))
      add(Format(u"%s [%s]", PromptOf(engine, *control), engine.strings.OwnString(strings::kPasswordChanged)));
  }
  return lines;
}

EFI_STATUS WriteChangeLog(std::span<const Text> lines) {
  // With no lines nothing is written, not even a time stamp, so an earlier log stays in place.
  if (lines.empty()) return EFI_SUCCESS;
  ByteWriter log;
  log.TerminatedText(TimeStamp());
  for (const Text& line : lines) log.TerminatedText(line);
  return settings::kBiosEventLog.Write(log.bytes());
}

std::vector<Text> ReadChangeLog() {
  const Buffer log = settings::kBiosEventLog.Read().value_or(Buffer());
  std::vector<Text> lines;
  for (ByteReader in(log); !in.AtEnd() && lines.size() < kMostLogLines;) {
    Text line = in.TerminatedText();
    // A text that the reader could not take whole is left out.
    if (in.Ok()) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vantrel::app
