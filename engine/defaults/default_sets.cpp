#include "engine/defaults/default_sets.h"

#include "engine/defaults/default_legacy_order.h"
#include "engine/defaults/nvar_store.h"
#include "engine/defaults/page_defaults.h"
#include "engine/engine.h"
#include "engine/values/legacy_order.h"
#include "platform/debug.h"

namespace vantrel::engine {
namespace {

// The password slots and the quiet-boot byte.
constexpr size_t kPasswordRecordSize = kPasswordSlotsSize + 1;

EFI_STATUS ApplyDefaultsStore(Engine& engine, const Variable& source, VariableCache& set) {
  const auto image = source.Read();
  if (!image) return image.status() == EFI_OUT_OF_RESOURCES ? image.status() : EFI_SUCCESS;
  const NvarStore store(*image);
  const auto& variables = engine.tables.variables();
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    const auto value = store.GetNvarVariable(variables[index].name, variables[index].guid);
    if (value) RETURN_IF_ERROR(WriteDefault(set, index, 0, *value));
  }
  return EFI_SUCCESS;
}

EFI_STATUS BuildDefaultSets(Engine& engine) {
  ValueCaches& values = engine.values;
  values.FreeStoredValues();
  auto standard = values.BuildStoredValues();
  if (!standard) return standard.status();
  auto manufacturing = standard->Clone();
  if (!manufacturing) return manufacturing.status();
  values.standard_defaults() = std::move(*standard);
  values.manufacturing_defaults() = std::move(*manufacturing);

  for (const Page& page : engine.tables.pages()) {
    if (page.present()) RETURN_IF_ERROR(ApplyPageDefaults(engine, page));
  }
  // A record stored at the wrong size still has a default of its declared size.
  for (const VariableIndex index : values.FindMisfitVariables()) {
    const size_t size = engine.tables.variables()[index].size;
    RETURN_IF_ERROR(values.standard_defaults().Entry(index).Resize(size));
    RETURN_IF_ERROR(values.manufacturing_defaults().Entry(index).Resize(size));
  }
  RETURN_IF_ERROR(ApplyDefaultsStore(engine, kStdDefaults, values.standard_defaults()));
  return ApplyDefaultsStore(engine, kMfgDefaults, values.manufacturing_defaults());
}

Result<Buffer> ReadDefaultLegacyOrder(Engine& engine) {
  const auto defaults = kDefaultLegacyDevOrder.Read();
  const auto current = kLegacyDevOrder.Read();
  if (!defaults || !current || !engine.boot_lists) return EFI_NOT_FOUND;
  const auto devices = engine.boot_lists->BbsDeviceHandles();
  if (!devices) return devices.status();
  return ReorderDefaultLegacyDevOrder(*defaults, *current, *devices);
}

void SetDefaultOrder(Engine& engine, VariableIndex index, Result<Buffer> order) {
  if (index >= engine.values.standard_defaults().size()) return;
  engine.values.manufacturing_defaults().Entry(index) = Buffer();
  engine.values.standard_defaults().Entry(index) = std::move(order).value_or(Buffer());
}

// A new board has no password record, and an older firmware left one without its last byte. A record of any other
// size is damage, which the POST screen clears before this runs: padding it could make a password of its bytes.
EFI_STATUS CompletePasswordRecord(ValueCaches& values) {
  const auto stored = values.GetSetupVariable(kPasswordVariable);
  if (stored ? stored->size() != kPasswordRecordSize - 1 : stored.status() != EFI_NOT_FOUND) return stored.status();
  uint8_t record[kPasswordRecordSize];
  values.working().Read(kPasswordVariable, 0, record);
  const EFI_STATUS status = values.SetSetupVariable(kPasswordVariable, record);
  Wipe(record);
  values.ReplaceCacheEntry(values.standard_defaults(), kPasswordVariable);
  values.ReplaceCacheEntry(values.manufacturing_defaults(), kPasswordVariable);
  return status;
}

// The working copy holds them at their declared sizes by now; stored so, they stop being read short or long.
void FitMisfitVariables(ValueCaches& values) {
  for (const VariableIndex index : values.FindMisfitVariables()) {
    auto fitted = values.CopyCachedVariable(index);
    if (fitted && fitted->size() != values.standard_defaults().Get(index).size()) continue;
    const EFI_STATUS status = fitted ? values.SetSetupVariable(index, *fitted) : fitted.status();
    Debug("setup: variable %u stored at its declared size: %r", index, status);
  }
}

EFI_STATUS Reload(Engine& engine) {
  RETURN_IF_ERROR(engine.forms.BuildFormTables());
  engine.callbacks.SendFormBrowserAction(BrowserAction::kFormOpen);
  RETURN_IF_ERROR(BuildDefaultsCache(engine));
  // From the stores that the defaults were built from a moment ago: setup reads each of them once as it opens.
  RETURN_IF_ERROR(engine.values.BuildVariableCache(&engine.values.standard_defaults(), ValueCaches::Stores::kJustRead));
  engine.callbacks.SendFormBrowserAction(BrowserAction::kRetrieve);
  if (const EFI_STATUS status = CompletePasswordRecord(engine.values); EFI_ERROR(status)) {
    Debug("setup: complete the password record: %r", status);
  }
  FitMisfitVariables(engine.values);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS BuildDefaultsCache(Engine& engine) {
  const EFI_STATUS status = BuildDefaultSets(engine);
  engine.values.KeepLanguage();
  SetDefaultOrder(engine, kBootOrderVariable, kDefaultBootOrder.Read());
  SetDefaultOrder(engine, kDriverOrderVariable, kDefaultDriverOrder.Read());
  SetDefaultOrder(engine, kLegacyOrderVariable, ReadDefaultLegacyOrder(engine));
  engine.hooks.RunHook(HOOK_AFTER_BUILD_DEFAULTS);
  return status;
}

EFI_STATUS ReloadSetupData(Engine& engine) {
  const EFI_STATUS status = Reload(engine);
  engine.values.FreeStoredValues();
  return status;
}

}  // namespace vantrel::engine
