#include "engine/questions/control_value.h"

#include "engine/config/var_store_config.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/date_time.h"
#include "platform/result.h"

namespace vantrel::engine {
namespace {

// The bytes of the range as the store holds them; a failure when it does not hold them all.
Result<Buffer> ReadStoredRange(Engine& engine, VariableIndex index, ValueRange range) {
  if (index >= engine.tables.variables().size()) return EFI_NOT_FOUND;
  const SetupVariable& variable = engine.tables.variables()[index];

  const bool whole = IsDirectVariable(index, variable) || variable.Has(SetupVariable::kCacheOnly);
  if (!whole && range.end() > variable.size) return EFI_NOT_FOUND;
  const auto stored =
      whole ? engine.values.GetSetupVariable(index) : ReadVarStoreConfig(engine, variable, range.offset, range.width);
  if (!stored) return stored.status();

  ByteReader reader(stored->bytes(), whole ? range.offset : 0);
  const Bytes value = reader.Take(range.width);
  if (!reader.Ok()) return EFI_NOT_FOUND;
  return Buffer::CopyOf(value);
}

}  // namespace

ValueRange StoredValueRange(const Control& control) {
  return {GetVarStoreOffset(control), GetStorageWidth(control.opcode())};
}

SecretBytes ReadWorkingValue(Engine& engine, const Control& control) {
  const ValueRange range = StoredValueRange(control);
  SecretBytes value(range.width);
  IgnoreStatus(engine.values.ReadCachedBytes(control.variable, range.offset, value.bytes()),
               "a value that cannot be read is taken as zeros");
  return value;
}

EFI_STATUS WriteWorkingValueIfChanged(Engine& engine, const Control& control, Bytes value) {
  const size_t offset = GetVarStoreOffset(control);
  SecretBytes held(value.size());
  IgnoreStatus(engine.values.ReadCachedBytes(control.variable, offset, held.bytes()),
               "a value that cannot be read is taken as zeros, so the new one is written");
  return SameBytes(held.bytes(), value) ? EFI_SUCCESS : engine.values.WriteCachedBytes(control.variable, offset, value);
}

EFI_STATUS ReadControlValue(Engine& engine, const Control& control) {
  // The working copy of the language and of an order is not laid out like the control, or not like the store.
  if (IsKeptByClock(control) || IsTranslatedVariable(control.variable)) return EFI_SUCCESS;
  const ValueRange range = StoredValueRange(control);
  if (range.width == 0) return EFI_UNSUPPORTED;
  const auto stored = ReadStoredRange(engine, control.variable, range);
  if (!stored) return EFI_SUCCESS;
  if (control.type == ControlType::kDate || control.type == ControlType::kTime) return EFI_UNSUPPORTED;

  if (!SameBytes(stored->bytes(), ReadWorkingValue(engine, control).bytes())) {
    return engine.values.WriteCacheBytes(engine.values.working(), control.variable, range.offset, stored->bytes());
  }
  if (!control.Has(Control::kCallback)) return EFI_SUCCESS;
  return engine.callbacks.CallbackAroundValueChange(control, BrowserAction::kRetrieve);
}

}  // namespace vantrel::engine
