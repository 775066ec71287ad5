#include "app/fans/fan_record_checks.h"

#include <algorithm>
#include <array>
#include <optional>

#include "boot/flow/damaged_records.h"
#include "engine/engine.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"

namespace vantrel::app {
namespace {

// The ranges of the monitor tab's questions.
constexpr uint8_t kLastLowLimit = 5;
constexpr uint8_t kLastProfile = 3;
constexpr uint8_t kLeastPointTemperature = 20;
constexpr uint8_t kHighestTemperature = 75;
constexpr uint8_t kLeastUpperDuty = 20;
constexpr uint8_t kFullPercent = 100;

template <typename T>
bool Rises(std::span<const T> values) {
  return std::ranges::is_sorted(values);
}

std::optional<engine::VariableIndex> IndexOf(const engine::Engine& engine, const Variable& variable) {
  const auto& variables = engine.tables.variables();
  for (engine::VariableIndex index = 0; index < variables.size(); ++index) {
    if (variables[index].guid == variable.guid && variables[index].name == variable.name) return index;
  }
  return std::nullopt;
}

// Replaces each `record_size` bytes of the working entry that fail with the standard defaults' bytes.
template <typename T, typename Check>
size_t Repair(engine::Engine& engine, const Variable& variable, Check is_sound) {
  const auto index = IndexOf(engine, variable);
  if (!index) return 0;
  auto& values = engine.values;
  MutableBytes entry = values.working().Entry(*index).bytes();
  const Bytes defaults = values.standard_defaults().Get(*index);
  size_t replaced = 0;
  for (size_t at = 0; at + sizeof(T) <= std::min(entry.size(), defaults.size()); at += sizeof(T)) {
    if (is_sound(ByteReader(entry.subspan(at, sizeof(T))).Read<T>())) continue;
    CopyBytes(entry.subspan(at, sizeof(T)), defaults.subspan(at, sizeof(T)));
    ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, boot::kDamagedRecordCode);
    Debug("setup: %s record at %u replaced by its defaults", variable.name, static_cast<uint32_t>(at));
    ++replaced;
  }
  return replaced;
}

}  // namespace

bool IsSoundFanRecord(const FAN_SETTINGS& settings) {
  if (settings.Mode > FanControlMode::kPwm || settings.Profile > kLastProfile) return false;
  if (settings.LowSpeedLimit > kLastLowLimit || settings.FanStop > 1) return false;
  if (settings.UpperTemperature < kLeastPointTemperature || settings.UpperTemperature > kHighestTemperature)
    return false;
  if (settings.UpperDuty < kLeastUpperDuty || settings.UpperDuty > kFullPercent) return false;
  for (size_t which = 0; which < 2; ++which) {
    const uint8_t degrees[] = {settings.LowerTemperature[which], settings.MiddleTemperature[which],
                               settings.UpperTemperature};
    const uint8_t duties[] = {settings.LowerDuty[which], settings.MiddleDuty[which], settings.UpperDuty};
    if (degrees[1] < kLeastPointTemperature || !Rises<uint8_t>(degrees) || !Rises<uint8_t>(duties)) return false;
  }
  return true;
}

bool AreSoundFactoryCurves(const FACTORY_FAN_CURVES& curves) {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    for (size_t which = 0; which < 2; ++which) {
      const auto& curve = curves.Standard[fan][which];
      if (!Rises<uint8_t>(curve.Duties)) return false;
      for (const int direction : {-1, 0, 1}) {
        const auto& shift = direction < 0 ? curves.EarlierBy[which] : curves.LaterBy[which];
        std::array<int, sizeof(curve.Temperatures)> degrees{};
        for (size_t i = 0; i < degrees.size(); ++i) degrees[i] = curve.Temperatures[i] + direction * shift[i];
        if (!Rises<int>(degrees) || degrees[0] < 0) return false;
      }
    }
  }
  return true;
}

size_t RepairFanRecords(engine::Engine& engine) {
  return Repair<FAN_SETTINGS>(engine, kVentora, IsSoundFanRecord) +
         Repair<FACTORY_FAN_CURVES>(engine, kVentoraConfig, AreSoundFactoryCurves);
}

}  // namespace vantrel::app
