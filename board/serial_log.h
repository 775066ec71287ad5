#pragma once

#include <functional>
#include <string_view>

#include "platform/uefi/status_code.h"

namespace vantrel::board {

// The status-code channel: one line on the serial port for each debug text, "progress 03051001" or "error 03050004".
class SerialLog {
 public:
  // Called at any task priority, and when memory has run out.
  using Writer = std::function<void(std::string_view text)>;

  explicit SerialLog(Writer write);
  SerialLog(const SerialLog&) = delete;
  SerialLog& operator=(const SerialLog&) = delete;

 private:
  static EFI_STATUS EFIAPI Report(uint32_t type, uint32_t value, uint32_t instance, const EFI_GUID* caller,
                                  const EFI_STATUS_CODE_DATA* data);
  void WriteCode(std::string_view label, uint32_t value) const;
  void WriteDebugText(const EFI_STATUS_CODE_DATA* data) const;

  static inline SerialLog* instance_ = nullptr;

  Writer write_;
  EFI_STATUS_CODE_PROTOCOL protocol_{Report};
  const EFI_STATUS_CODE_PROTOCOL* previous_ = nullptr;
};

}  // namespace vantrel::board
