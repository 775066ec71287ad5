// NVRAM variables.
#pragma once

#include <optional>

#include "platform/buffer.h"
#include "platform/text.h"
#include "platform/uefi/runtime_services.h"

namespace vantrel {

// Lasts until the next start.
inline constexpr uint32_t kVolatile = EFI_VARIABLE_BOOTSERVICE_ACCESS;
inline constexpr uint32_t kVolatileRuntime = kVolatile | EFI_VARIABLE_RUNTIME_ACCESS;
// Stored, and hidden from the operating system.
inline constexpr uint32_t kStoredBootOnly = kVolatile | EFI_VARIABLE_NON_VOLATILE;
inline constexpr uint32_t kStored = kStoredBootOnly | EFI_VARIABLE_RUNTIME_ACCESS;

// What names a variable, and the attributes with which we write it. It does not own the name.
struct Variable {
  Result<Buffer> Read(uint32_t* stored_attributes = nullptr) const;
  bool Exists() const;

  // The variable's first bytes as a T; nothing when it is missing or shorter.
  template <PlainData T>
  std::optional<T> ReadAs() const {
    const auto bytes = Read();
    if (!bytes || bytes->size() < sizeof(T)) return std::nullopt;
    T value;
    CopyBytes(MutableBytesOf(value), *bytes);
    return value;
  }

  // No bytes delete the variable.
  EFI_STATUS Write(Bytes bytes) const;
  // Spares the flash part a write of what it holds already.
  EFI_STATUS WriteIfChanged(Bytes bytes) const;
  template <PlainData T>
  EFI_STATUS WriteAs(const T& value) const {
    return Write(BytesOf(value));
  }

  // Succeeds when there was nothing to delete.
  EFI_STATUS Delete() const;

  const char16_t* name;
  EFI_GUID guid;
  uint32_t attributes = kStored;
};

struct VariableName {
  Text name;
  EFI_GUID guid;
};

// Every variable in the store, in the store's order.
std::vector<VariableName> ListVariables();

}  // namespace vantrel
