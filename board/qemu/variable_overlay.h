#pragma once

#include <optional>

#include "platform/event.h"

namespace vantrel::board {

class Board;

// Starts the board's variable driver, which keeps the global variables that the stock firmware write-protects or
// resets under a GUID of its own. Until the operating system takes over, setup's secure-boot choice is the stock
// firmware's own switch.
class VariableOverlay {
 public:
  explicit VariableOverlay(Board& board);

 private:
  static EFI_STATUS EFIAPI Get(const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size,
                               void* data);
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
