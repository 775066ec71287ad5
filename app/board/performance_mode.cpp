/*
 * Steps through the performance modes and keeps the stored mode in line with two overclocking
 * bytes held in another variable. Choosing a mode other than customized writes both bytes and
 * remembers the pair. SyncPerformanceModeFromOcSettings later compares the current pair with the
 * remembered one, and a difference turns the mode into customized. Code that loads other values
 * must call RememberOcSettings, or the next sync takes them for a change.
 */
#include "app/board/performance_mode.h"

#include <algorithm>

#include "app/board/board_values.h"
#include "app/board/working_byte.h"
#include "engine/engine.h"
#include "platform/board_settings.h"

namespace vantrel::app {
namespace {

using namespace settings;

PerformanceMode FirstMode() {
  const uint8_t variant = ReadBoardVariant();
  const bool lacks_power_saving = (variant >= 3 && variant <= 5) || IsCpuSignature800F80();
  return lacks_power_saving ? PerformanceMode::kNormal : PerformanceMode::kPowerSaving;
}

PerformanceMode Step(PerformanceMode mode, int step) {
  return static_cast<PerformanceMode>(static_cast<int>(mode) + step);
}

}  // namespace

PerformanceMode NextPerformanceMode(PerformanceMode mode) {
  // kCustomized lies above kOptimal, so both go on to the first mode and stepping never lands on
  // kCustomized.
  return mode >= PerformanceMode::kOptimal ? FirstMode() : Step(mode, 1);
}

PerformanceMode PreviousPerformanceMode(PerformanceMode mode) {
  // With kNormal as the first mode, a stored kPowerSaving also goes round to kOptimal.
  return mode <= FirstMode() ? PerformanceMode::kOptimal : Step(mode, -1);
}

PerformanceMode PerformanceSettings::GetPerformanceMode() const {
  const auto stored = static_cast<PerformanceMode>(WorkingByte(engine_, kSetup, kPerformanceModeByte).Get());
  // A stored byte above the last enumerator, such as 7, is read as kCustomized.
  return std::min(stored, PerformanceMode::kCustomized);
}

void PerformanceSettings::SetPerformanceMode(PerformanceMode mode) {
  if (mode == GetPerformanceMode()) return;
  WorkingByte(engine_, kSetup, kPerformanceModeByte).Set(static_cast<uint8_t>(mode));
  ApplyPerformanceModeToOcSettings(mode);
  engine_.state.reset_needed = true;
}

void PerformanceSettings::SyncPerformanceModeFromOcSettings() {
  if (ReadOcSettings() == remembered_) return;
  WorkingByte(engine_, kSetup, kPerformanceModeByte).Set(static_cast<uint8_t>(PerformanceMode::kCustomized));
}

PerformanceSettings::OcSettings PerformanceSettings::ReadOcSettings() const {
  return {WorkingByte(engine_, kOverclocking, kBoostByte).Get(),
          WorkingByte(engine_, kOverclocking, kPowerSavingByte).Get()};
}

void PerformanceSettings::ApplyPerformanceModeToOcSettings(PerformanceMode mode) {
  // Customized stands for no fixed pair, so the bytes and the remembered pair stay as they are.
  if (mode == PerformanceMode::kCustomized) return;
  // The pair of boost and power saving is 1, 0 for kOptimal, 0, 0 for kNormal and 0, 1 for
  // kPowerSaving.
  WorkingByte(engine_, kOverclocking, kBoostByte).Set(mode == PerformanceMode::kOptimal);
  WorkingByte(engine_, kOverclocking, kPowerSavingByte).Set(mode == PerformanceMode::kPowerSaving);
  RememberOcSettings();
}

}  // namespace vantrel::app
