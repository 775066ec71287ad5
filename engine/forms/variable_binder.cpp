#include "engine/forms/variable_binder.h"

#include <algorithm>

#include "engine/ifr/accessors.h"
#include "engine/values/value_caches.h"
#include "platform/format.h"
#include "platform/variable.h"

namespace vantrel::engine {
namespace {

constexpr uint32_t kNeverSaved = SetupVariable::kNeverWritten | SetupVariable::kCacheOnly;
constexpr uint32_t kNoVarStore = 0;
constexpr uint16_t kNoOffset = 0xFFFF;

bool IsInClock(Opcode question) {
  return question.Is(IfrOpcode::kDate, IfrOpcode::kTime) &&
         (question.U8(field::kKindFlags) & EFI_QF_STORAGE) != EFI_QF_STORAGE_NORMAL;
}

}  // namespace

VariableBinder::VariableBinder(FormTables& tables, HiiStrings& strings, EFI_HII_HANDLE handle,
                               const ParsedFormSet& form_set)
    : tables_(tables), strings_(strings), handle_(handle) {
  // A short variable list must not put a driver's variable in the place of the driver order, say.
  if (tables.variables().size() < kFirstFreeVariable)
    tables.variables().resize(kFirstFreeVariable, {.flags = kNeverSaved});

  for (const SetupVariable& store : form_set.var_stores) {
    if (store.name.empty()) {
      nameless_stores_.emplace(store.var_store_id, store);
    } else {
      named_stores_.emplace(store.var_store_id, BindVarStore(store));
    }
  }
  AddSetupVariable(form_set.info.Guid);

  // The values that have a row already, from the setup data or from the list's earlier forms.
  for (VariableIndex index = 0; index < tables.variables().size(); ++index) {
    const SetupVariable& variable = tables.variables()[index];
    if (variable.handle && variable.handle != handle) continue;
    if (variable.handle && variable.var_store_id == kNoVarStore) own_variables_[{kNoVarStore, variable.name}] = index;
    for (const auto& [id, store] : nameless_stores_) {
      if (variable.guid == store.guid && (variable.flags & store.flags) != 0)
        own_variables_[{id, variable.name}] = index;
    }
  }
}

void VariableBinder::ResolveQuestionVariable(Control& control) {
  const Opcode question = control.opcode();
  if (!IsQuestion(question) || question.Is(IfrOpcode::kRef)) return;
  const uint16_t store_id = question.U16(field::kVarStoreId);
  const uint16_t place = question.U16(field::kVarStoreInfo);
  const auto width = static_cast<uint16_t>(GetStorageWidth(question));
  const bool holds_value = width != 0 && !IsInClock(question);

  if (const auto store = named_stores_.find(store_id); store != named_stores_.end()) {
    control.variable = store->second;
    if (place != kNoOffset) return;
  }
  if (!holds_value) return;

  // Without a place in a store the value only passes between the user and the driver's callback.
  SetupVariable own{.name = Format(u"Question%04X", control.question_id), .flags = kNeverSaved};
  if (const auto store = nameless_stores_.find(store_id); store != nameless_stores_.end()) {
    if (Text name = strings_.GetHiiString(handle_, place).value_or(Text()); !name.empty()) {
      own = store->second;
      own.name = std::move(name);
    }
  }
  own.size = width;
  control.variable = BindOwnVariable(std::move(own));
  control.owns_variable = true;
}

VariableIndex VariableBinder::BindVarStore(const SetupVariable& store) {
  for (VariableIndex index = 0; index < tables_.variables().size(); ++index) {
    if (!CanTake(index, store)) continue;
    Take(index, store);
    return index;
  }
  return Append(store);
}

// Two instances of a driver have buffers of the same name, each of its own; a variable in NVRAM exists once.
bool VariableBinder::CanTake(VariableIndex index, const SetupVariable& store) const {
  const SetupVariable& variable = tables_.variables()[index];
  if (variable.guid != store.guid || variable.name != store.name) return false;
  return variable.handle == handle_ || index == kSetupVariable || IsDirectVariable(index, variable) ||
         (!variable.handle && variable.size == store.size);
}

void VariableBinder::Take(VariableIndex index, const SetupVariable& store) {
  SetupVariable& variable = tables_.variables()[index];
  variable.handle = handle_;
  // IFR cannot say that a variable is not to be saved; only the setup data can.
  variable.flags = store.flags | (variable.flags & kNeverSaved);
  variable.var_store_id = store.var_store_id;
  variable.size = store.size;
}

VariableIndex VariableBinder::Append(SetupVariable variable) {
  variable.handle = handle_;
  tables_.variables().push_back(std::move(variable));
  return tables_.variables().size() - 1;
}

VariableIndex VariableBinder::BindOwnVariable(SetupVariable variable) {
  OwnKey key(variable.var_store_id, variable.name);
  if (const auto known = own_variables_.find(key); known != own_variables_.end()) {
    Take(known->second, variable);
    return known->second;
  }
  return own_variables_[std::move(key)] = Append(std::move(variable));
}

// Drivers expect to find a variable of this name under their form set's GUID.
void VariableBinder::AddSetupVariable(const EFI_GUID& form_set) {
  const bool exists = std::ranges::any_of(tables_.variables(), [&](const SetupVariable& variable) {
    return variable.guid == form_set && (variable.name == u"Setup" || variable.name == u"setup");
  });
  if (!exists) tables_.variables().push_back({.guid = form_set, .name = u"Setup", .attributes = kStored});
}

void ReleaseVariables(FormTables& tables, EFI_HII_HANDLE handle) {
  for (VariableIndex index = 0; index < tables.variables().size(); ++index) {
    SetupVariable& variable = tables.variables()[index];
    if (variable.handle != handle) continue;
    variable.handle = nullptr;
    // The row stays, for the indices' sake, but no later driver must inherit the values in it.
    const bool lives_on = index < tables.setup_data().variables.size() || IsDirectVariable(index, variable);
    if (!lives_on) variable = {.flags = kNeverSaved};
  }
}

}  // namespace vantrel::engine
