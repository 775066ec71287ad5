#pragma once

#include <optional>
#include <vector>

#include "platform/variable.h"
#include "tests/simulator/service.h"

namespace vantrel::sim {

class Processor;

// The variable services. Non-volatile variables last through a power cycle.
class VariableStore {
 public:
  struct Entry {
    Text name;
    EFI_GUID guid;
    uint32_t attributes;
    ByteVector data;

    bool operator==(const Entry&) const = default;
  };
  // One call of SetVariable.
  struct Write : Entry {
    EFI_STATUS status;
  };

  explicit VariableStore(Processor& processor) : processor_(processor) {}

  void PowerOn(EFI_RUNTIME_SERVICES& services);

  // The test's own access: it is not logged, does not fail and ignores write protection. No data deletes.
  void Set(const Variable& variable, Bytes data);
  template <PlainData T>
  void SetAs(const Variable& variable, const T& value) {
    Set(variable, BytesOf(value));
  }
  std::optional<ByteVector> Get(const Variable& variable) const;
  const Entry* Find(TextView name, const EFI_GUID& guid) const;
  const std::vector<Entry>& entries() const { return entries_; }
  // Until the next power-on, firmware code that writes it gets EFI_WRITE_PROTECTED.
  void Protect(const Variable& variable) { protected_.push_back({variable.name, variable.guid}); }

  // Every SetVariable since ClearLog, refused ones too, across power cycles.
  const std::vector<Write>& log() const { return log_; }
  std::vector<Text> WrittenNames() const;
  void ClearLog() { log_.clear(); }

  // The write changes nothing and returns EFI_DEVICE_ERROR.
  Fault& write_fault() { return write_fault_; }
  // The write is made, and then the power goes.
  Fault& power_cut() { return power_cut_; }
  // The room for non-volatile variables, and for any one variable, names included.
  void set_capacity(size_t bytes) { capacity_ = bytes; }
  void set_largest_variable(size_t bytes) { largest_variable_ = bytes; }

 private:
  EFI_STATUS GetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size, void* data);
  EFI_STATUS GetNextVariableName(size_t* name_size, char16_t* name, EFI_GUID* guid);
  EFI_STATUS SetVariable(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                         const void* data);
  EFI_STATUS QueryVariableInfo(uint32_t attributes, uint64_t* capacity, uint64_t* remaining, uint64_t* largest);

  EFI_STATUS Apply(Entry entry);
  void Store(Entry entry);
  bool IsProtected(const Entry& entry) const;
  size_t FreeSpace() const;

  Processor& processor_;
  std::vector<Entry> entries_;
  std::vector<VariableName> protected_;
  std::vector<Write> log_;
  Fault write_fault_;
  Fault power_cut_;
  size_t capacity_ = 256 * kKiB;
  size_t largest_variable_ = 33 * kKiB;
};

}  // namespace vantrel::sim
