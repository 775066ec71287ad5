#pragma once

#include <array>

#include "platform/protocol.h"
#include "platform/protocols/hwm_register.h"

namespace vantrel::board {

class Board;

// The fan registers of the hardware monitor, and the chipset's fan outputs.
class FanController {
 public:
  // The fans run the stored settings from the start, as setup's fan page would program them.
  explicit FanController(Board& board);

  // What the programmed curve gives, from 0 to 255. Fans count from 0.
  int Duty(size_t fan, int celsius) const;

 private:
  static void ProgramStoredSettings();

  static EFI_STATUS EFIAPI Read(uint8_t bank, uint8_t index, uint8_t* value);
  static EFI_STATUS EFIAPI Write(uint8_t bank, uint8_t index, uint8_t value);

  std::array<std::array<uint8_t, 256>, 3> banks_{};
  std::array<uint32_t, 3> outputs_{};
  HWM_REGISTER_PROTOCOL protocol_{.Read = Read, .Write = Write};
  InstalledProtocol installed_;
};

}  // namespace vantrel::board
