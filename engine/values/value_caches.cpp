#include "engine/values/value_caches.h"

#include <algorithm>

#include "engine/config/var_store_config.h"
#include "engine/defaults/page_defaults.h"
#include "engine/engine.h"
#include "engine/values/special_values.h"
#include "platform/result.h"
#include "platform/variable.h"

namespace vantrel::engine {
namespace {

struct IndexRange {
  VariableIndex first;
  VariableIndex last;
};

// The rows that the variable list reserves for the engine's own variables.
constexpr IndexRange kOwnVariables[] = {{kLanguageVariable, kBootNowVariable},
                                        {kDriverOptionCountVariable, kDeleteDriverOptionVariable},
                                        {kFirstReservedVariable, kFirstFreeVariable - 1}};
// Counts and selections that steer the pages. Writing one is not a change of a setting. The rows 17, 19, 20 and 26 to
// 30 have no name here, since the board gives them their roles.
constexpr IndexRange kBookkeepingVariables[] = {{kDriverRowsVariable, kDriverRowsVariable},
                                                {kDeleteBootOptionVariable, kBootNowVariable},
                                                {17, 20},
                                                {kDriverOptionCountVariable, kDriverOptionCountVariable},
                                                {kAddDriverOptionVariable, 30}};

bool IsAmong(std::span<const IndexRange> ranges, VariableIndex index) {
  return std::ranges::any_of(ranges, [index](IndexRange range) { return index >= range.first && index <= range.last; });
}

Variable NvramVariable(SetupVariable& variable) {
  if (variable.attributes == 0) variable.attributes = kStored;
  return {variable.name.c_str(), variable.guid, variable.attributes};
}

}  // namespace

bool IsDirectVariable(VariableIndex index, const SetupVariable& variable) {
  return variable.Has(SetupVariable::kEfiVarStore) || IsAmong(kOwnVariables, index);
}

bool HasFixedSize(VariableIndex index, const SetupVariable& variable) {
  constexpr uint32_t kNotRecords = SetupVariable::kNeverWritten | SetupVariable::kCacheOnly | SetupVariable::kNameValue;
  // The engine's own rows hold records of their own formats, such as the user's defaults, whatever their size says.
  return variable.size != 0 && (variable.flags & kNotRecords) == 0 &&
         (variable.attributes & EFI_VARIABLE_NON_VOLATILE) != 0 && variable.Has(SetupVariable::kEfiVarStore) &&
         !IsAmong(kOwnVariables, index);
}

SetupVariable* ValueCaches::FindVariable(VariableIndex index) const {
  auto& variables = engine_.tables.variables();
  return index < variables.size() ? &variables[index] : nullptr;
}

std::optional<VariableIndex> ValueCaches::FindVariableByVarStoreId(uint32_t id) const {
  const auto& variables = engine_.tables.variables();
  const auto found = std::ranges::find(variables, id, &SetupVariable::var_store_id);
  if (found == variables.end()) return std::nullopt;
  return static_cast<VariableIndex>(found - variables.begin());
}

Result<Buffer> ValueCaches::GetSetupVariable(VariableIndex index) {
  SetupVariable* variable = FindVariable(index);
  if (!variable) return EFI_INVALID_PARAMETER;
  if (variable->Has(SetupVariable::kCacheOnly)) {
    if (working_.Get(index).empty()) return EFI_NOT_FOUND;
    return Buffer::CopyOf(working_.Get(index));
  }
  if (IsDirectVariable(index, *variable)) return NvramVariable(*variable).Read();
  return ReadVarStoreConfig(engine_, *variable, 0, variable->size);
}

EFI_STATUS ValueCaches::WriteStore(VariableIndex index, Bytes value) {
  SetupVariable* variable = FindVariable(index);
  // To NVRAM, no bytes mean that the variable is to be deleted.
  if (!variable || !value.data()) return EFI_INVALID_PARAMETER;
  if (variable->Has(SetupVariable::kNeverWritten)) return EFI_SUCCESS;
  if (variable->Has(SetupVariable::kCacheOnly)) return working_.Set(index, value);
  if (IsDirectVariable(index, *variable)) return NvramVariable(*variable).Write(value);
  return WriteVarStoreConfig(engine_, *variable, value);
}

EFI_STATUS ValueCaches::SetSetupVariable(VariableIndex index, Bytes value) {
  RETURN_IF_ERROR(WriteStore(index, value));
  RefreshStoredValue(index);
  return EFI_SUCCESS;
}

EFI_STATUS ValueCaches::WriteStoreIfChanged(VariableIndex index, Bytes value) {
  if (value.empty()) return EFI_INVALID_PARAMETER;
  // The driver that is asked for its bytes may call back and change the entry that `value` points into.
  const auto copy = Buffer::CopyOf(value);
  if (!copy) return copy.status();
  const auto stored = GetSetupVariable(index);
  return stored && SameBytes(*stored, *copy) ? EFI_SUCCESS : WriteStore(index, *copy);
}

EFI_STATUS ValueCaches::PrepareEntry(VariableCache& cache, VariableIndex index, size_t size) {
  if (!FindVariable(index) || size == 0) return EFI_INVALID_PARAMETER;
  if (&cache == &working_ && working_.empty()) RETURN_IF_ERROR(BuildVariableCache());
  if (cache.Get(index).empty()) ReplaceCacheEntry(cache, index);
  return EFI_SUCCESS;
}

// An EFI variable that NVRAM lacks is saved at the size that its form declared, not just up to the last byte edited:
// what the defaults leave open is zeros. A store that a driver keeps is left to that driver to size.
EFI_STATUS ValueCaches::StartAbsentEntry(VariableIndex index) {
  const SetupVariable& variable = *FindVariable(index);
  if (!working_.Get(index).empty() || !variable.Has(SetupVariable::kEfiVarStore) || IsAmong(kOwnVariables, index)) {
    return EFI_SUCCESS;
  }
  RETURN_IF_ERROR(working_.Set(index, standard_defaults_.Get(index)));
  Buffer& entry = working_.Entry(index);
  return entry.size() < variable.size ? entry.Resize(variable.size) : EFI_SUCCESS;
}

EFI_STATUS ValueCaches::ReadCacheBytes(VariableCache& cache, VariableIndex index, size_t offset,
                                       MutableBytes destination) {
  RETURN_IF_ERROR(PrepareEntry(cache, index, destination.size()));
  // A cache-only variable has no store that could be missing: it starts as zeros.
  if (cache.Get(index).empty() && !FindVariable(index)->Has(SetupVariable::kCacheOnly)) return EFI_INVALID_PARAMETER;
  cache.Read(index, offset, destination);
  return EFI_SUCCESS;
}

EFI_STATUS ValueCaches::WriteCacheBytes(VariableCache& cache, VariableIndex index, size_t offset, Bytes value) {
  RETURN_IF_ERROR(PrepareEntry(cache, index, value.size()));
  if (&cache == &working_) RETURN_IF_ERROR(StartAbsentEntry(index));
  return cache.Write(index, offset, value);
}

EFI_STATUS ValueCaches::ReadCachedBytes(VariableIndex index, size_t offset, MutableBytes destination, Source source) {
  VariableCache& current = working_.empty() ? standard_defaults_ : working_;
  VariableCache& cache = source == Source::kDefaults ? standard_defaults_ : current;
  RETURN_IF_ERROR(ReadCacheBytes(cache, index, offset, destination));
  // The language has no default: it stays what the user chose.
  if (index == kLanguageVariable) LanguageCodeToIndex(engine_, current.Get(index), destination);
  return EFI_SUCCESS;
}

EFI_STATUS ValueCaches::WriteCachedBytesQuiet(VariableIndex index, size_t offset, Bytes value) {
  RETURN_IF_ERROR(PrepareEntry(working_, index, value.size()));
  if (!IsTranslatedVariable(index)) {
    RETURN_IF_ERROR(StartAbsentEntry(index));
    return working_.Write(index, offset, value);
  }
  const auto translated = TranslateSpecialValue(engine_, index, working_.Get(index), offset, value);
  return translated ? working_.Set(index, *translated) : translated.status();
}

EFI_STATUS ValueCaches::WriteCachedBytes(VariableIndex index, size_t offset, Bytes value) {
  return FinishEdit(index, WriteCachedBytesQuiet(index, offset, value));
}

EFI_STATUS ValueCaches::WriteUntranslated(VariableIndex index, size_t offset, Bytes value) {
  return FinishEdit(index, WriteCacheBytes(working_, index, offset, value));
}

EFI_STATUS ValueCaches::FinishEdit(VariableIndex index, EFI_STATUS status) {
  if (index == kLanguageVariable && !EFI_ERROR(status)) {
    status = WriteStoreIfChanged(index, working_.Get(index));
    RefreshStoredValue(index);
  }
  if (!IsAmong(kBookkeepingVariables, index)) {
    engine_.hooks.RunHook(HOOK_VARIABLE_CHANGED);
    engine_.state.settings_changed = true;
  }
  return status;
}

Result<Buffer> ValueCaches::CopyCachedVariable(VariableIndex index, size_t size) const {
  if (working_.empty()) return EFI_NOT_READY;
  if (!FindVariable(index)) return EFI_INVALID_PARAMETER;
  const Bytes entry = working_.Get(index);
  return Buffer::CopyOf(size == 0 ? entry : entry.first(std::min(size, entry.size())));
}

Result<Buffer> ValueCaches::GetVariableValue(VariableIndex index) {
  if (auto copy = CopyCachedVariable(index)) return copy;
  return GetSetupVariable(index);
}

void ValueCaches::ReplaceCacheEntry(VariableCache& cache, VariableIndex index) {
  auto stored = GetSetupVariable(index);
  if (!stored) return;
  if (&cache == &working_) MarkDisabledEntries(engine_, index, *stored);
  if (cache.Get(index).size() == stored->size()) {
    IgnoreStatus(cache.Set(index, *stored), "an entry of the same size is copied in place, which does not fail");
  } else {
    cache.Entry(index) = std::move(*stored);
  }
}

void ValueCaches::RefreshStoredValue(VariableIndex index) {
  // The remembered stores are older than what is read here, and must not come back with the next working copy.
  FreeStoredValues();
  if (working_.empty() && EFI_ERROR(BuildVariableCache())) return;
  ReplaceCacheEntry(working_, index);
}

Result<VariableCache> ValueCaches::BuildStoredValues() {
  const size_t count = engine_.tables.variables().size();
  if (count == 0) return EFI_NOT_FOUND;
  if (stored_.size() != count || engine_.state.post.Status <= PostStatus::kSetupEntered) {
    VariableCache stored;
    stored.Resize(count);
    for (VariableIndex index = 0; index < count; ++index) {
      auto value = GetSetupVariable(index);
      // An entry left empty for want of memory would be filled with defaults, and those would be saved.
      if (value.status() == EFI_OUT_OF_RESOURCES) return value.status();
      if (value) stored.Entry(index) = std::move(*value);
    }
    stored_ = std::move(stored);
  }
  return stored_.Clone();
}

EFI_STATUS ValueCaches::BuildVariableCache(const VariableCache* defaults, Stores stores) {
  // The count of dynamic pages describes the tables, which outlive a working copy.
  const Bytes earlier = (working_.empty() ? standard_defaults_ : working_).Get(kDynamicPageCountVariable);
  const ByteVector page_count = ToVector(earlier.first(std::min(earlier.size(), sizeof(uint16_t))));

  if (!working_.empty() && stores == Stores::kReadAgain) FreeStoredValues();
  working_.Clear();
  auto values = BuildStoredValues();
  if (!values) return values.status();
  working_ = std::move(*values);
  if (kDynamicPageCountVariable < working_.size()) CopyBytes(working_.Entry(kDynamicPageCountVariable), page_count);

  EFI_STATUS status = EFI_SUCCESS;
  for (VariableIndex index = 0; index < working_.size(); ++index) {
    if (!working_.Get(index).empty()) {
      if (defaults) FitToDefault(index, *defaults);
      MarkDisabledEntries(engine_, index, working_.Entry(index));
    } else if (defaults && EFI_ERROR(working_.Set(index, defaults->Get(index)))) {
      status = EFI_OUT_OF_RESOURCES;
    }
  }
  return status;
}

// A record of the wrong size keeps the bytes of its own that fit, and takes the rest from the defaults.
void ValueCaches::FitToDefault(VariableIndex index, const VariableCache& defaults) {
  const SetupVariable* variable = FindVariable(index);
  const Bytes fallback = defaults.Get(index);
  Buffer& entry = working_.Entry(index);
  if (!variable || !HasFixedSize(index, *variable) || entry.size() == variable->size) return;
  if (fallback.size() != variable->size) return;
  auto fitted = Buffer::CopyOf(fallback);
  if (!fitted) return;
  CopyBytes(fitted->bytes(), entry.bytes().first(std::min(entry.size(), fitted->size())));
  entry = std::move(*fitted);
}

std::vector<VariableIndex> ValueCaches::FindMisfitVariables() {
  std::vector<VariableIndex> misfits;
  const auto& variables = engine_.tables.variables();
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    if (!HasFixedSize(index, variables[index])) continue;
    const auto stored = GetSetupVariable(index);
    if (stored && stored->size() != variables[index].size) misfits.push_back(index);
  }
  return misfits;
}

void ValueCaches::GrowValueCaches(EFI_HII_HANDLE handle, size_t old_count) {
  if (working_.empty()) return;
  const size_t count = engine_.tables.variables().size();
  working_.Resize(count);

  std::vector<VariableIndex> unsupplied;
  for (auto index = static_cast<VariableIndex>(old_count); index < count; ++index) {
    working_.Entry(index) = Buffer();
    ReplaceCacheEntry(working_, index);
    if (working_.Get(index).empty()) unsupplied.push_back(index);
    IgnoreStatus(standard_defaults_.Set(index, working_.Get(index)),
                 "a default that cannot be copied for want of memory stays empty, as an absent variable's does");
    IgnoreStatus(manufacturing_defaults_.Set(index, working_.Get(index)),
                 "a default that cannot be copied for want of memory stays empty, as an absent variable's does");
  }
  for (const Page& page : engine_.tables.pages()) {
    if (page.present() && page.handle == handle)
      IgnoreStatus(ApplyPageDefaults(engine_, page), "a page whose defaults cannot be applied keeps its stored values");
  }
  for (const VariableIndex index : unsupplied)
    IgnoreStatus(working_.Set(index, standard_defaults_.Get(index)),
                 "an entry that cannot be copied for want of memory stays empty, as an absent variable's does");
}

void ValueCaches::KeepLanguage() { kept_language_ = GetSetupVariable(kLanguageVariable).value_or(Buffer()); }

EFI_STATUS ValueCaches::RestoreKeptLanguage() {
  if (kept_language_.empty()) return EFI_SUCCESS;
  RETURN_IF_ERROR(WriteStoreIfChanged(kLanguageVariable, kept_language_));
  RefreshStoredValue(kLanguageVariable);
  engine_.strings.SetCurrentLanguage(LanguageCodeOf(kept_language_));
  return EFI_SUCCESS;
}

}  // namespace vantrel::engine
