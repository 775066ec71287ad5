#pragma once

#include <functional>
#include <string>

#include "board/board.h"
#include "driver/driver.h"
#include "tests/simulator/machine.h"

namespace vantrel {

// The reference board and the setup driver on a simulated machine. Until StartBoard the machine is bare: variables,
// disks and devices that are put there first are what the board finds.
class SimulatedBoard {
 public:
  using Hook = std::function<void(board::Board& board)>;

  SimulatedBoard();

  // Runs as firmware code at every start, when the board's services and variables are there and the driver is not.
  // The place to delete a variable that the board writes, to add a service or to claim registers.
  void BeforeDriver(Hook hook) { before_driver_.push_back(std::move(hook)); }
  // In place of "board.fv"; a path in the build folder.
  void UseVolume(const std::string& path);

  // Takes the board as far as the boot phase, and returns the status of the driver's entry.
  EFI_STATUS StartBoard();
  // Cuts the power and calls StartBoard. Stored variables and disks stay.
  EFI_STATUS RestartBoard();
  // Starts the POST handshake. It runs until it first waits; machine().RunFor and RunUntil take it further.
  void StartBootPhase();

  sim::Machine& machine() { return machine_; }
  // These two throw while there is none.
  board::Board& board();
  Driver& driver();
  // What the board has written to its serial port since its start.
  const std::string& serial() const { return serial_; }
  // What the boot phase returned, if it has.
  std::optional<EFI_STATUS> boot_phase_status() const { return boot_phase_status_; }

 private:
  void RegisterImages();
  EFI_STATUS BringUp();

  ByteVector volume_;
  std::vector<Hook> before_driver_;
  std::string serial_;
  std::optional<EFI_STATUS> boot_phase_status_;
  // Both are in the machine's pool, and go with its power.
  board::Board* board_ = nullptr;
  Driver* driver_ = nullptr;
  sim::Machine machine_;
};

}  // namespace vantrel
