#pragma once

#include <optional>

#include "platform/event.h"

namespace vantrel::board {

// The stock firmware write-protects some global variables, and resets others at every start. Until the operating
// system takes over, the variable services keep these under a GUID of the board's instead, unseen by their callers.
// Setup's secure-boot choice is the stock firmware's own switch.
class VariableOverlay {
 public:
  VariableOverlay();

 private:
  static EFI_STATUS EFIAPI Get(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                               void* data);
  static EFI_STATUS EFIAPI GetNextName(size_t* name_size, char16_t* name, EFI_GUID* guid);
  static EFI_STATUS EFIAPI Set(const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size,
                               const void* data);
  static void EFIAPI Reset(EFI_RESET_TYPE type, EFI_STATUS status, size_t size, const void* data);
  // Puts setup's secure-boot choice into the stock firmware's switch.
  void ApplyChoice();

  static inline VariableOverlay* instance_ = nullptr;

  EFI_RUNTIME_SERVICES stock_;
  Event exit_boot_services_;
  Event ready_to_boot_;
  std::optional<uint8_t> pending_choice_;
};

}  // namespace vantrel::board
