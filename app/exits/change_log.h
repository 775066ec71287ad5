// What was changed since setup was entered, and the record of the last save.
#pragma once

#include <span>
#include <vector>

#include "platform/text.h"
#include "platform/uefi/base.h"

namespace vantrel::boot {
class OptionList;
}  // namespace vantrel::boot

namespace vantrel::engine {
struct Control;
struct Engine;
class VariableCache;
}  // namespace vantrel::engine

namespace vantrel::app {

// "prompt [value]", as the working copy has it.
Text DescribeSetting(engine::Engine& engine, const engine::Control& control);
// The clock's date and time, in brackets.
Text TimeStamp();

// A line "prompt [old]->[new]" for each setting that reads differently in the snapshot and in the working copy, and
// for each place of the boot order that holds another option, named from `boot_options`. A password that differs has
// a line "prompt [changed]", which shows nothing of either text.
std::vector<Text> BuildChangeLog(engine::Engine& engine, const engine::VariableCache& snapshot,
                                 const boot::OptionList& boot_options);

// Replaces the stored log with the time and these lines. Without a line, the log of the last real change stays.
EFI_STATUS WriteChangeLog(std::span<const Text> lines);

// The time of the last save and its lines; empty when there is no log.
std::vector<Text> ReadChangeLog();

}  // namespace vantrel::app
