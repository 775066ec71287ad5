#pragma once

#include <array>

#include "platform/event.h"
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
  // How fast the fan turns at that duty. Below the least duty that its motor takes it stands still.
  static int Rpm(size_t fan, int duty);
  // Whether the chipset drives the fan's output as DC.
  bool IsDc(size_t fan) const;

 private:
  static void ProgramStoredSettings();
  // Setup asks for it with Optimize All: finds the least duty at which each fan turns, as its output is driven now,
  // and keeps it where the fan records read it.
  void Calibrate() const;

  static EFI_STATUS EFIAPI Read(uint8_t bank, uint8_t index, uint8_t* value);
  static EFI_STATUS EFIAPI Write(uint8_t bank, uint8_t index, uint8_t value);

  std::array<std::array<uint8_t, 256>, 3> banks_{};
  std::array<uint32_t, 3> outputs_{};
  HWM_REGISTER_PROTOCOL protocol_{.Read = Read, .Write = Write};
  InstalledProtocol installed_;
  Event calibration_request_;
};

}  // namespace vantrel::board
