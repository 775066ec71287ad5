#include "board/board.h"

#include "board/boot/boot_options.h"
#include "board/default_orders.h"
#include "board/drive_security.h"
#include "board/post_report.h"
#include "board/services.h"
#include "board/volume_files.h"
#include "platform/debug.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

EFI_STATUS Logged(const char* step, EFI_STATUS status) {
  Debug("board: %a: %r", step, status);
  return status;
}

void ConnectAllControllers() {
  for (EFI_HANDLE handle : LocateAllHandles())
    IgnoreStatus(BootServices().ConnectController(handle, nullptr, nullptr, true),
                 "a controller that cannot be connected stays as it was, and the others are still connected");
}

}  // namespace

Board::Board(EFI_HANDLE image, Bytes volume, SerialLog::Writer serial)
    : image_(image), log_(std::move(serial)), volume_(image, volume) {}

EFI_STATUS Board::Prepare() {
  // A person may stay in setup for longer than any watchdog allows.
  IgnoreStatus(BootServices().SetWatchdogTimer(0, 0, 0, nullptr), "a firmware without a watchdog has none to turn off");
  RETURN_IF_ERROR(Logged("publish volume", volume_.Publish()));
  AddServices(*this);
  return EFI_SUCCESS;
}

EFI_STATUS Board::StartDriver() {
  const EFI_STATUS status = volume_.StartDriver(kSetupDriverFile, &kDriverStringsFile, &driver_image_);
  IgnoreStatus(Logged("start setup driver", status),
               "the failure is on the debug port, and the board boots on without setup");
  PostReport& report = *Find<PostReport>();
  report.DriverStarted();
  // After the driver, so that its POST screen is up while the slow buses are searched.
  ConnectAllControllers();
  Find<DriveSecurity>()->AttachDrives();
  AddOptionsForDisksWithout();
  UpdateDefaultOrders();
  report.DevicesConnected();
  Debug("board: devices connected");
  return status;
}

EFI_STATUS Board::RunBootPhase() {
  const auto* services = LocateProtocol<POST_SERVICES_PROTOCOL>();
  if (!services) return Logged("find POST services", EFI_NOT_FOUND);
  Find<PostReport>()->BootPhaseReached();
  Debug("board: POST handshake");
  return Logged("POST handshake returned", services->RunPostHandshake());
}

}  // namespace vantrel::board
