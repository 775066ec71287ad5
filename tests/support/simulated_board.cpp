#include "tests/support/simulated_board.h"

#include <stdexcept>

#include "board/volume_files.h"
#include "tests/support/host_file.h"

namespace vantrel {

SimulatedBoard::SimulatedBoard() {
  UseVolume("board.fv");
  RegisterImages();
}

// The functions that stand for the images of board/volume.manifest.
void SimulatedBoard::RegisterImages() {
  machine_.images().RegisterFile(board::kSetupDriverFile, [this](EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
    auto driver = Driver::Load(image, system_table);
    if (driver) driver_ = driver->release();
    return driver.status();
  });
}

void SimulatedBoard::UseVolume(const std::string& path) { volume_ = ReadHostFile(path); }

EFI_STATUS SimulatedBoard::StartBoard() {
  driver_ = nullptr;
  serial_.clear();
  boot_phase_status_.reset();
  // The board is resident even when the driver is not.
  machine_.AllowLeaks();
  return machine_.Call([this] { return BringUp(); });
}

EFI_STATUS SimulatedBoard::BringUp() {
  board_ = new board::Board(machine_.image_handle(), volume_, [this](std::string_view text) {
    const sim::HostScope host;
    serial_ += text;
  });
  RETURN_IF_ERROR(board_->Prepare());
  for (const Hook& hook : before_driver_) hook(*board_);
  return board_->StartDriver();
}

EFI_STATUS SimulatedBoard::RestartBoard() {
  machine_.PowerCycle();
  return StartBoard();
}

void SimulatedBoard::StartBootPhase() {
  machine_.Start([this, &started = board()] { boot_phase_status_ = started.RunBootPhase(); });
}

board::Board& SimulatedBoard::board() {
  if (!board_) throw std::logic_error("the board has not been started");
  return *board_;
}

Driver& SimulatedBoard::driver() {
  if (!driver_) throw std::logic_error("the driver is not running");
  return *driver_;
}

}  // namespace vantrel
