#include "engine/defaults/user_defaults.h"

#include <algorithm>

#include "engine/defaults/page_defaults.h"
#include "engine/engine.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

namespace vantrel::engine {
namespace {

constexpr size_t kNameLength = sizeof(USER_DEFAULTS_ENTRY::Name) / sizeof(char16_t);
// The record itself, and what describes the devices of one start.
constexpr VariableIndex kLeftOut[] = {kUserDefaultsVariable, kDriverRowsVariable,      kBootOrderVariable,
                                      kLegacyOrderVariable,  kBootOptionCountVariable, kBootEntryCountVariable};

struct Entry {
  VariableIndex index;
  EFI_GUID guid;
  Text name;
  Bytes value;
};

bool IsLeftOut(VariableIndex index) { return std::ranges::count(kLeftOut, index) != 0; }

// As much of the name as an entry has room for.
TextView StoredName(const SetupVariable& variable) { return TextView(variable.name).substr(0, kNameLength - 1); }

void WriteEntry(ByteWriter& out, VariableIndex index, const SetupVariable& variable, Bytes value) {
  if (value.size() > UINT16_MAX) value = {};
  const Bytes name = ElementBytes(StoredName(variable));
  out.U32(index).U16(value.size()).Guid(variable.guid).Append(name).Zeros(kNameLength * sizeof(char16_t) - name.size());
  const size_t secret = std::min(SecretSize(index), value.size());
  out.Zeros(secret).Append(value.subspan(secret));
}

Result<std::vector<Entry>> ParseUserDefaults(Bytes record) {
  ByteReader in(record);
  std::vector<Entry> entries;
  for (uint32_t count = in.U32(); count > 0 && in.Ok(); --count) {
    const uint32_t index = in.U32();
    const uint16_t size = in.U16();
    entries.push_back({index, in.Guid(), in.FixedText(kNameLength), in.Take(size)});
  }
  if (!in.Ok()) return EFI_VOLUME_CORRUPTED;
  return entries;
}

// Indices move when drivers come and go, so the entry's own is only the first guess.
std::optional<VariableIndex> FindTarget(Engine& engine, const Entry& entry) {
  const auto& variables = engine.tables.variables();
  const auto matches = [&](VariableIndex index) {
    return !IsLeftOut(index) && variables[index].guid == entry.guid && StoredName(variables[index]) == entry.name;
  };
  if (entry.index < variables.size() && matches(entry.index) &&
      engine.values.working().Get(entry.index).size() == entry.value.size()) {
    return entry.index;
  }
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    if (matches(index) && variables[index].size == entry.value.size()) return index;
  }
  return std::nullopt;
}

}  // namespace

EFI_STATUS SaveUserDefaults(Engine& engine) {
  if (engine.values.working().empty()) return EFI_NOT_READY;
  const auto& variables = engine.tables.variables();
  ByteWriter entries;
  uint32_t count = 0;
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    if (IsLeftOut(index)) continue;
    WriteEntry(entries, index, variables[index], engine.values.working().Get(index));
    ++count;
  }
  // The working entry follows the store. Were it set first, a record that does not fit would fail every later save.
  return engine.values.SetSetupVariable(kUserDefaultsVariable, ByteWriter().U32(count).Append(entries.bytes()).bytes());
}

EFI_STATUS LoadUserDefaults(Engine& engine) {
  const auto record = engine.values.CopyCachedVariable(kUserDefaultsVariable);
  if (!record) return record.status();
  if (record->empty()) return EFI_NOT_FOUND;
  const auto entries = ParseUserDefaults(*record);
  if (!entries) return entries.status();

  for (const Entry& entry : *entries) {
    if (const auto index = FindTarget(engine, entry)) {
      RETURN_IF_ERROR(WriteDefault(engine.values.working(), *index, 0, entry.value));
    }
  }
  engine.hooks.RunHook(HOOK_AFTER_LOAD_USER_DEFAULTS);
  engine.state.reset_needed = true;
  return EFI_SUCCESS;
}

}  // namespace vantrel::engine
