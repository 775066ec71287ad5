#include "board/qemu/qemu_board.h"

#include "board/qemu/config_files.h"
#include "board/qemu/graphics_modes.h"
#include "board/qemu/own_stack.h"
#include "board/qemu/serial_port.h"
#include "board/qemu/stock_boot_options.h"
#include "board/qemu/usb_tablet.h"
#include "board/qemu/variable_overlay.h"
#include "platform/debug.h"
#include "platform/event.h"
#include "platform/result.h"
#include "platform/uefi/acpi_sdt.h"
#include "platform/uefi/text_output.h"

namespace vantrel::board {
namespace {

// An operating system would otherwise show the stock firmware's logo.
void DropStockBootGraphicsTable() {
  constexpr uint32_t kSignature = 0x54524742;  // "BGRT"
  const auto* tables = LocateProtocol<EFI_ACPI_SDT_PROTOCOL>();
  auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
  if (!tables || !acpi) return;
  EFI_ACPI_DESCRIPTION_HEADER* table = nullptr;
  uint32_t version = 0;
  size_t key = 0;
  for (size_t index = 0; !EFI_ERROR(tables->GetAcpiTable(index, &table, &version, &key)); ++index) {
    if (table->Signature == kSignature)
      IgnoreStatus(acpi->UninstallAcpiTable(acpi, key),
                   "a table that cannot be removed stays, as the stock firmware made it");
  }
}

// What stands between the stock firmware and the board. These come before the services that the simulator has too.
void AddQemuServices(Board& board) {
  ReserveSerialPort(board.image());
  IgnoreStatus(SystemTable().ConOut->ClearScreen(SystemTable().ConOut),
               "the stock logo stays when it cannot be cleared");
  DropStockBootOptions();
  DropStockBootGraphicsTable();
  board.Add<VariableOverlay>();
  board.Add<GraphicsModes>();
}

// Returning would hand the machine to the stock firmware's boot selection.
[[noreturn]] void Idle() {
  Debug("board: idle");
  Event timer;
  IgnoreStatus(timer.StartTimer(TimerPeriodic, kTimerSecond),
               "without the timer the wait below never ends, which is all an idle board does");
  while (true) {
    EFI_EVENT event = timer.get();
    size_t index = 0;
    IgnoreStatus(BootServices().WaitForEvent(1, &event, &index),
                 "an idle board has nothing to do with the event either way");
  }
}

[[noreturn]] void RunBoard(const QemuBoardHooks& hooks, uint64_t stack_base) {
  const auto volume = ReadConfigFile("opt/vantrel/volume");
  Board board(ImageHandle(), volume ? volume->bytes() : Bytes(), WriteSerialPort);
  if (stack_base) {
    Debug("board: stack at 0x%lx, %u bytes", stack_base, kOwnStackBytes);
  } else {
    Debug("board: no memory for a stack of its own");
  }
  if (!volume) {
    Debug("board: read volume: %r", volume.status());
    Idle();
  }
  AddQemuServices(board);
  if (EFI_ERROR(board.Prepare())) Idle();
  board.Add<UsbTablet>(*board.Find<PointerInput>());
  if (hooks.before_driver) hooks.before_driver(board);
  IgnoreStatus(board.StartDriver(), "the start is on the debug port, and the boot phase goes on without setup");
  if (hooks.boot_phase) {
    hooks.boot_phase(board);
  } else {
    IgnoreStatus(board.RunBootPhase(), "the boot phase's end is on the debug port, and the board idles either way");
  }
  Idle();
}

}  // namespace

void RunQemuBoard(const QemuBoardHooks& hooks) {
  RunOnOwnStack([](const void* argument,
                   uint64_t stack_base) { RunBoard(*static_cast<const QemuBoardHooks*>(argument), stack_base); },
                &hooks);
}

}  // namespace vantrel::board
