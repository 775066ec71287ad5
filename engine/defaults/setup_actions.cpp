#include "engine/defaults/setup_actions.h"

#include <algorithm>

#include "engine/config/var_store_config.h"
#include "engine/defaults/page_defaults.h"
#include "engine/defaults/save_orders.h"
#include "engine/engine.h"
#include "engine/ifr/accessors.h"
#include "engine/values/order.h"
#include "engine/values/special_values.h"
#include "platform/debug.h"
#include "platform/protocol.h"
#include "platform/scoped.h"

namespace vantrel::engine {
namespace {

// Choices that are no settings, and what the user must not lose along with them.
constexpr VariableIndex kKeptByDefaults[] = {
    kLanguageVariable,         kUserDefaultsVariable,    kHddSecurityVariable,
    kDeleteBootOptionVariable, kAddBootOptionVariable,   kLegacyGroupCountVariable,
    kBootNowVariable,          kAddDriverOptionVariable, kDeleteDriverOptionVariable};

// A store that cannot be read is shown with its defaults. That it refuses those too loses nothing of the user's.
bool HoldsOnlyStandIns(ValueCaches& values, VariableIndex index) {
  return !values.GetSetupVariable(index) &&
         SameBytes(values.working().Get(index), values.standard_defaults().Get(index));
}

EFI_STATUS SavePlainVariable(Engine& engine, VariableIndex index) {
  ValueCaches& values = engine.values;
  const SetupVariable& variable = engine.tables.variables()[index];
  const bool routed = !IsDirectVariable(index, variable);
  if (values.working().Get(index).empty() || (routed && !FindVarStoreDriver(engine, variable))) return EFI_SUCCESS;

  const EFI_STATUS status = values.WriteStoreIfChanged(index, values.working().Get(index));
  if (EFI_ERROR(status)) return routed && HoldsOnlyStandIns(values, index) ? EFI_SUCCESS : status;
  values.RefreshStoredValue(index);
  if (index == kLanguageVariable) values.KeepLanguage();
  return EFI_SUCCESS;
}

EFI_STATUS CopyDefaultOrder(Engine& engine, VariableIndex index, Bytes order) {
  VariableCache& working = engine.values.working();
  BootLists* lists = engine.boot_lists;
  if (index != kLegacyOrderVariable) {
    if (!lists || !lists->ListsComplete()) return working.Set(index, order);
    // Else an option that came after the default order would be disabled by the next save.
    const OptionKind kind = index == kBootOrderVariable ? OptionKind::kBoot : OptionKind::kDriver;
    const Order merged = ApplyDefaultOrder(ParseOrder(order), ParseOrder(working.Get(index)), lists->Options(kind),
                                           lists->DisabledNumber(kind));
    return working.Set(index, ElementBytes(merged));
  }
  if (!lists) return EFI_SUCCESS;
  const auto reordered = lists->ReorderLegacyDevOrderByBootOrder(order);
  return reordered ? working.Set(index, *reordered) : EFI_SUCCESS;
}

EFI_STATUS LoadControlDefault(Engine& engine, const VariableCache& defaults, const Control& control) {
  const VariableIndex index = control.variable;
  if (control.opcode().empty() || index >= engine.tables.variables().size()) return EFI_SUCCESS;
  const size_t offset = GetVarStoreOffset(control);
  const size_t width = GetStorageWidth(control.opcode());
  // Not even the driver is asked about a password: its answer would be written to the working copy.
  if (width != 0 && offset < SecretSize(index)) return EFI_SUCCESS;

  if (control.Has(Control::kCallback)) {
    const EFI_STATUS answer = engine.callbacks.ChangeQuestion(control, BrowserAction::kDefaultStandard);
    if (answer != EFI_UNSUPPORTED) return EFI_SUCCESS;
  }
  if (control.Has(Control::kDefaultByExpression) || std::ranges::count(kKeptByDefaults, index) != 0) return EFI_SUCCESS;
  if (width == 0 || offset == kNoVarStoreOffset || !Fits(offset, width, defaults.Get(index).size())) return EFI_SUCCESS;

  if (IsTranslatedVariable(index)) return CopyDefaultOrder(engine, index, defaults.Get(index));
  // Without this the bytes between the questions of a variable that its store lacks would be saved as zeros.
  VariableCache& working = engine.values.working();
  if (working.Get(index).empty()) engine.values.ReplaceCacheEntry(working, index);
  if (working.Get(index).empty()) return WriteDefault(working, index, 0, defaults.Get(index));
  return WriteDefault(working, index, offset, defaults.Get(index).subspan(offset, width));
}

}  // namespace

EFI_STATUS SaveVariable(Engine& engine, VariableIndex index) {
  if (index >= engine.tables.variables().size()) return EFI_INVALID_PARAMETER;
  switch (index) {
    case kBootOrderVariable: return SaveOptionOrder(engine, OptionKind::kBoot);
    case kDriverOrderVariable: return SaveOptionOrder(engine, OptionKind::kDriver);
    case kLegacyOrderVariable: return SaveLegacyOrder(engine);
    default: return SavePlainVariable(engine, index);
  }
}

EFI_STATUS SaveAllSetupValues(Engine& engine) {
  if (engine.conditions.CheckNoSubmit()) return EFI_ABORTED;
  SignalProtocolEvent(SETUP_SAVE_GUID);

  FirstFailure failure;
  if (const auto pending = engine.values.FindVariableByVarStoreId(); pending && engine.state.reset_needed) {
    failure.Add(engine.values.WriteCachedBytes(*pending, 0, BytesOf(uint16_t{1})));
  }
  for (VariableIndex index = 0; index < engine.tables.variables().size(); ++index) {
    const EFI_STATUS status = SaveVariable(engine, index);
    if (EFI_ERROR(status)) Debug("setup: save %s: %r", engine.tables.variables()[index].name, status);
    failure.Add(status);
  }

  engine.hooks.RunHook(HOOK_AFTER_SAVE);
  SignalProtocolEvent(SETUP_SAVED_GUID);
  return failure.status();
}

EFI_STATUS DiscardChanges(Engine& engine, bool confirm) {
  if (confirm && !Confirm(engine, kConfirmPreviousValues)) return EFI_ABORTED;
  if (engine.boot_lists) engine.boot_lists->RestoreDeletedOptions();
  engine.values.FreeStoredValues();

  FirstFailure failure;
  failure.Add(engine.values.BuildVariableCache());
  failure.Add(engine.values.RestoreKeptLanguage());
  engine.hooks.RunHook(HOOK_AFTER_DISCARD);
  SelectCurrentLegacyGroup(engine);
  if (!engine.state.saved_since_entry) engine.state.reset_needed = false;
  engine.callbacks.SendFormBrowserAction(BrowserAction::kRetrieve);
  SignalProtocolEvent(SETUP_DISCARD_GUID);
  return failure.status();
}

EFI_STATUS LoadDefaults(Engine& engine, const VariableCache& defaults, std::optional<Confirmation> ask) {
  if (ask && !Confirm(engine, *ask)) return EFI_ABORTED;
  if (engine.values.working().empty()) RETURN_IF_ERROR(engine.values.BuildVariableCache());

  FirstFailure failure;
  {
    const ScopedValue active(engine.callback_state.callback_active, true);
    // By index and on a copy, because a driver that is called may have the pages changed.
    for (size_t index = 0; index < engine.tables.pages().size(); ++index) {
      const Page page = engine.tables.pages()[index];
      if (!page.present()) continue;
      for (const auto& control : page.controls) failure.Add(LoadControlDefault(engine, defaults, *control));
    }
    SignalProtocolEvent(SETUP_DEFAULTS_LOADED_GUID);
  }
  SelectCurrentLegacyGroup(engine);
  engine.state.reset_needed = true;
  engine.hooks.RunHook(HOOK_AFTER_LOAD_DEFAULTS);
  return failure.status();
}

}  // namespace vantrel::engine
