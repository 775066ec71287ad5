#pragma once

#include "platform/event.h"

namespace vantrel::board {

// The stock firmware write-protects some global variables, and resets others at every start. Until the operating
// system takes over, the variable services keep these under a GUID of the board's instead, unseen by their callers.
class VariableOverlay {
 public:
  VariableOverlay();

 private:
  static EFI_STATUS EFIAPI Get(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                               void* data);
  static EFI_STATUS EFIAPI GetNextName(size_t* name_size, char16_t* name, EFI_GUID* guid);
  static EFI_STATUS EFIAPI Set(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                               const void* data);

  static inline VariableOverlay* instance_ = nullptr;

  EFI_RUNTIME_SERVICES stock_;
  Event exit_boot_services_;
};

}  // namespace vantrel::board
