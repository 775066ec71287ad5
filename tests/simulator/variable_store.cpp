#include "tests/simulator/variable_store.h"

#include <algorithm>

#include "platform/byte_writer.h"
#include "tests/simulator/processor.h"

namespace vantrel::sim {
namespace {

constexpr uint32_t kAccess = EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

bool IsStored(const VariableStore::Entry& entry) { return entry.attributes & EFI_VARIABLE_NON_VOLATILE; }

size_t SizeOf(const VariableStore::Entry& entry) {
  return (entry.name.size() + 1) * sizeof(char16_t) + entry.data.size();
}

}  // namespace

void VariableStore::PowerOn(EFI_RUNTIME_SERVICES& services) {
  using Self = VariableStore;
  std::erase_if(entries_, [](const Entry& entry) { return !IsStored(entry); });
  protected_.clear();

  ServeTable<&Self::GetVariable>(this, services.GetVariable, "GetVariable", TPL_CALLBACK);
  ServeTable<&Self::GetNextVariableName>(this, services.GetNextVariableName, "GetNextVariableName", TPL_CALLBACK);
  ServeTable<&Self::SetVariable>(this, services.SetVariable, "SetVariable", TPL_CALLBACK);
  ServeTable<&Self::QueryVariableInfo>(this, services.QueryVariableInfo, "QueryVariableInfo", TPL_CALLBACK);
}

void VariableStore::Set(const Variable& variable, Bytes data) {
  const HostScope host;
  Store({variable.name, variable.guid, variable.attributes, ToVector(data)});
}

std::optional<ByteVector> VariableStore::Get(const Variable& variable) const {
  const Entry* entry = Find(variable.name, variable.guid);
  return entry ? std::optional(entry->data) : std::nullopt;
}

const VariableStore::Entry* VariableStore::Find(TextView name, const EFI_GUID& guid) const {
  for (const Entry& entry : entries_) {
    if (entry.guid == guid && entry.name == name) return &entry;
  }
  return nullptr;
}

std::vector<Text> VariableStore::WrittenNames() const {
  std::vector<Text> names;
  names.reserve(log_.size());
  for (const Write& write : log_) names.push_back(write.name);
  return names;
}

EFI_STATUS VariableStore::GetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                                      void* data) {
  if (!name || !guid || !size) return EFI_INVALID_PARAMETER;
  const Entry* entry = Find(name, *guid);
  if (!entry) return EFI_NOT_FOUND;
  if (attributes) *attributes = entry->attributes;
  return CopyOut(entry->data, size, data);
}

EFI_STATUS VariableStore::GetNextVariableName(size_t* name_size, char16_t* name, EFI_GUID* guid) {
  if (!name_size || !name || !guid) return EFI_INVALID_PARAMETER;
  size_t next = 0;
  if (*name) {
    const Entry* previous = Find(name, *guid);
    if (!previous) return EFI_INVALID_PARAMETER;
    next = previous - entries_.data() + 1;
  }
  if (next == entries_.size()) return EFI_NOT_FOUND;
  RETURN_IF_ERROR(CopyOut(ByteWriter().TerminatedText(entries_[next].name).bytes(), name_size, name));
  *guid = entries_[next].guid;
  return EFI_SUCCESS;
}

EFI_STATUS VariableStore::SetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                                      const void* data) {
  if (!name || !*name || !guid || (size != 0 && !data)) return EFI_INVALID_PARAMETER;
  const Entry entry{name, *guid, attributes, ToVector(BytesAt(data, size))};
  const EFI_STATUS status = write_fault_.Strikes() ? EFI_DEVICE_ERROR : Apply(entry);
  log_.push_back({entry, status});
  if (power_cut_.Strikes()) processor_.End(RunState::kPowerCut);
  return status;
}

EFI_STATUS VariableStore::QueryVariableInfo(uint32_t, uint64_t* capacity, uint64_t* remaining, uint64_t* largest) {
  if (!capacity || !remaining || !largest) return EFI_INVALID_PARAMETER;
  *capacity = capacity_;
  *remaining = FreeSpace();
  *largest = largest_variable_;
  return EFI_SUCCESS;
}

EFI_STATUS VariableStore::Apply(Entry entry) {
  const bool append = entry.attributes & EFI_VARIABLE_APPEND_WRITE;
  entry.attributes &= ~EFI_VARIABLE_APPEND_WRITE;
  const Entry* old = Find(entry.name, entry.guid);
  if (entry.attributes != 0 && !(entry.attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS)) return EFI_INVALID_PARAMETER;
  if (IsProtected(entry)) return EFI_WRITE_PROTECTED;
  if (old && entry.attributes != 0 && entry.attributes != old->attributes) return EFI_INVALID_PARAMETER;

  if (!(entry.attributes & kAccess)) entry.data.clear();
  if (append && old) entry.data.insert(entry.data.begin(), old->data.begin(), old->data.end());
  if (entry.data.empty() && !old) return append ? EFI_SUCCESS : EFI_NOT_FOUND;
  if (SizeOf(entry) > largest_variable_) return EFI_INVALID_PARAMETER;
  if (IsStored(entry) && SizeOf(entry) > FreeSpace() + (old ? SizeOf(*old) : 0)) return EFI_OUT_OF_RESOURCES;
  Store(std::move(entry));
  return EFI_SUCCESS;
}

// As in a flash store, a variable that is written again moves to the end.
void VariableStore::Store(Entry entry) {
  const Entry* old = Find(entry.name, entry.guid);
  if (old && *old == entry) return;
  if (old) entries_.erase(entries_.begin() + (old - entries_.data()));
  if (!entry.data.empty()) entries_.push_back(std::move(entry));
}

bool VariableStore::IsProtected(const Entry& entry) const {
  return std::ranges::any_of(protected_,
                             [&](const auto& it) { return it.name == entry.name && it.guid == entry.guid; });
}

size_t VariableStore::FreeSpace() const {
  size_t used = 0;
  for (const Entry& entry : entries_) used += IsStored(entry) ? SizeOf(entry) : 0;
  return capacity_ - std::min(used, capacity_);
}

}  // namespace vantrel::sim
