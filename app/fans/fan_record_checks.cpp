#include "app/fans/fan_record_checks.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "boot/flow/damaged_records.h"
#include "engine/defaults/default_sets.h"
#include "engine/engine.h"
#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/fans/fan_records.h"
#include "platform/offered_values.h"
#include "platform/result.h"

namespace vantrel::app {
namespace {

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

// The forms package that declares the store, whose questions tell what it may hold: setup keeps it with each question.
// Found when a check first asks for it, since no question lies over the factory's curves; empty without one.
class StoreForms {
 public:
  // `records` are the ones to be checked, all of the store's.
  StoreForms(engine::Engine& engine, engine::VariableIndex index, const Variable& variable, Bytes records)
      : engine_(engine), index_(index), variable_(variable), records_(records) {}

  // Whether every one of the records holds offered values, which the sound records of a whole store do: one walk of
  // the forms for all of them, where each record's own check is a walk of its own.
  bool AllHoldOfferedValues() {
    if (!all_offered_) {
      all_offered_ = FormsPackageHoldsOfferedValues(Get(), {variable_.name, variable_.guid, 0, records_});
    }
    return *all_offered_;
  }

  Bytes Get() {
    for (const engine::Page& page : engine_.tables.pages()) {
      if (forms_) break;
      for (const auto& control : page.controls) {
        if (control && control->variable == index_ && control->ifr) forms_ = control->ifr;
      }
    }
    return forms_ ? forms_->bytes() : Bytes();
  }

 private:
  engine::Engine& engine_;
  engine::VariableIndex index_;
  const Variable& variable_;
  Bytes records_;
  std::shared_ptr<const Buffer> forms_;
  std::optional<bool> all_offered_;
};

// Replaces each record of `entry` that fails with the same bytes of the defaults, and tells of it unless `told` is
// null.
template <typename T, typename Check>
size_t RepairRecords(const Variable* told, MutableBytes entry, Bytes defaults, Check is_sound) {
  size_t replaced = 0;
  for (size_t at = 0; at + sizeof(T) <= std::min(entry.size(), defaults.size()); at += sizeof(T)) {
    if (is_sound(at, ByteReader(entry.subspan(at, sizeof(T))).Read<T>())) continue;
    CopyBytes(entry.subspan(at, sizeof(T)), defaults.subspan(at, sizeof(T)));
    ++replaced;
    if (!told) continue;
    ReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, boot::kDamagedRecordCode);
    Debug("setup: %s record at %u replaced by its defaults", told->name, static_cast<uint32_t>(at));
  }
  return replaced;
}

template <typename T, typename Check>
size_t Repair(engine::Engine& engine, const Variable& variable, Check is_sound) {
  const auto index = IndexOf(engine, variable);
  if (!index) return 0;
  auto& values = engine.values;
  const MutableBytes entry = values.working().Entry(*index).bytes();
  StoreForms forms(engine, *index, variable, entry);
  return RepairRecords<T>(&variable, entry, values.standard_defaults().Get(*index),
                          [&](size_t at, const T& record) { return is_sound(forms, at, record); });
}

// The same for the store, which then holds the repaired records at the size that its form declares: its own bytes
// where they fit, the defaults after them. Sound records cost one read.
template <typename T, typename Check>
size_t RepairStored(engine::Engine& engine, const Variable& variable, Check is_sound) {
  const auto index = IndexOf(engine, variable);
  const auto stored = index ? engine.values.GetSetupVariable(*index) : Result<Buffer>(EFI_NOT_FOUND);
  if (!stored) return 0;
  const Bytes records = stored->bytes().first(stored->size() / sizeof(T) * sizeof(T));
  StoreForms forms(engine, *index, variable, records);
  const auto check = [&](size_t at, const T& record) { return is_sound(forms, at, record); };
  bool sound = true;
  for (size_t at = 0; at < records.size() && sound; at += sizeof(T)) {
    sound = check(at, ByteReader(records.subspan(at, sizeof(T))).Read<T>());
  }
  if (sound) return 0;
  // Before setup has opened only the forms are loaded, not their defaults.
  auto& values = engine.values;
  if (values.standard_defaults().Get(*index).empty()) {
    IgnoreStatus(engine::BuildDefaultsCache(engine), "without defaults the record is left as it is, just below");
  }
  const Bytes defaults = values.standard_defaults().Get(*index);
  auto repaired = Buffer::CopyOf(defaults);
  if (defaults.empty() || !repaired) return 0;
  const size_t kept = std::min(stored->size(), defaults.size());
  CopyBytes(repaired->bytes().first(kept), stored->bytes().first(kept));
  const size_t replaced = RepairRecords<T>(&variable, repaired->bytes(), defaults, check);
  // Setup never writes the factory's curves: they stay as they are, and setup takes the defaults each time it opens.
  if (engine.tables.variables()[*index].Has(engine::SetupVariable::kNeverWritten)) return replaced;
  const EFI_STATUS status = values.WriteStoreIfChanged(*index, *repaired);
  Debug("setup: %s stored with its records repaired: %r", variable.name, status);
  return replaced;
}

}  // namespace

namespace {

bool HoldsOfferedValues(Bytes forms, size_t fan, const FAN_SETTINGS& settings) {
  return FormsPackageHoldsOfferedValues(forms,
                                        {kVentora.name, kVentora.guid, fan * sizeof(settings), BytesOf(settings)});
}

bool HasRisingCurves(const FAN_SETTINGS& settings) {
  for (size_t which = 0; which < 2; ++which) {
    const uint8_t degrees[] = {settings.LowerTemperature[which], settings.MiddleTemperature[which],
                               settings.UpperTemperature};
    const uint8_t duties[] = {settings.LowerDuty[which], settings.MiddleDuty[which], settings.UpperDuty};
    if (!Rises<uint8_t>(degrees) || !Rises<uint8_t>(duties)) return false;
  }
  return true;
}

}  // namespace

bool IsSoundFanRecord(Bytes forms, size_t fan, const FAN_SETTINGS& settings) {
  return HoldsOfferedValues(forms, fan, settings) && HasRisingCurves(settings);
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

namespace {

bool IsSoundSettingsAt(StoreForms& forms, size_t at, const FAN_SETTINGS& settings) {
  const bool offered = forms.AllHoldOfferedValues() || HoldsOfferedValues(forms.Get(), at / sizeof(settings), settings);
  return offered && HasRisingCurves(settings);
}

bool AreSoundCurvesAt(StoreForms& /*forms*/, size_t /*at*/, const FACTORY_FAN_CURVES& curves) {
  return AreSoundFactoryCurves(curves);
}

}  // namespace

size_t RepairFanRecords(engine::Engine& engine) {
  return Repair<FAN_SETTINGS>(engine, kVentora, IsSoundSettingsAt) +
         Repair<FACTORY_FAN_CURVES>(engine, kVentoraConfig, AreSoundCurvesAt);
}

size_t RepairStoredFanRecords(engine::Engine& engine) {
  const size_t replaced = RepairStored<FAN_SETTINGS>(engine, kVentora, IsSoundSettingsAt) +
                          RepairStored<FACTORY_FAN_CURVES>(engine, kVentoraConfig, AreSoundCurvesAt);
  if (replaced == 0) return 0;
  // The board programmed the fans from the damage before the driver ran; they would follow it until setup applies a
  // curve. Defaults stand in for the factory curves here as in setup.
  const auto settings = kVentora.ReadAs<std::array<FAN_SETTINGS, kFanCount>>();
  auto curves = kVentoraConfig.ReadAs<FACTORY_FAN_CURVES>();
  if (const auto index = IndexOf(engine, kVentoraConfig); index && curves) {
    RepairRecords<FACTORY_FAN_CURVES>(
        nullptr, MutableBytesOf(*curves), engine.values.standard_defaults().Get(*index),
        [](size_t /*at*/, const FACTORY_FAN_CURVES& record) { return AreSoundFactoryCurves(record); });
  }
  FanRecords records;
  records.Build(settings ? settings->data() : nullptr, curves ? &*curves : nullptr);
  records.Program();
  return replaced;
}

}  // namespace vantrel::app
