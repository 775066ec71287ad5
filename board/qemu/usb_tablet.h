#pragma once

#include "board/pointer_input.h"
#include "platform/bytes.h"
#include "platform/uefi/usb_io.h"

namespace vantrel::board {

// Reports QEMU's USB tablet, for which the stock firmware has no driver, while pointer input runs.
class UsbTablet {
 public:
  explicit UsbTablet(PointerInput& pointer);

 private:
  static EFI_STATUS EFIAPI OnTransfer(void* data, size_t size, void* self, uint32_t result);
  void Start();
  void Stop();
  void TakeReport(Bytes report);

  PointerInput& pointer_;
  EFI_HANDLE device_ = nullptr;
  uint8_t endpoint_ = 0;
};

}  // namespace vantrel::board
