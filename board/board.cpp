#include "board/board.h"

#include "board/default_orders.h"
#include "board/services.h"
#include "board/volume_files.h"
#include "platform/debug.h"

namespace vantrel::board {
namespace {

// The head of the driver's POST services, which is all that a boot phase needs of them.
struct PostHandshake {
  static constexpr EFI_GUID kGuid = MakeGuid("8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF");

  EFI_STATUS(EFIAPI* Run)();
};

EFI_STATUS Logged(const char* step, EFI_STATUS status) {
  Debug("board: %a: %r", step, status);
  return status;
}

void ConnectAllControllers() {
  for (EFI_HANDLE handle : LocateAllHandles()) BootServices().ConnectController(handle, nullptr, nullptr, true);
}

}  // namespace

Board::Board(EFI_HANDLE image, Bytes volume, SerialLog::Writer serial)
    : image_(image), log_(std::move(serial)), volume_(image, volume) {}

EFI_STATUS Board::Prepare() {
  // A person may stay in setup for longer than any watchdog allows.
  BootServices().SetWatchdogTimer(0, 0, 0, nullptr);
  RETURN_IF_ERROR(Logged("publish volume", volume_.Publish()));
  AddServices(*this);
  return EFI_SUCCESS;
}

EFI_STATUS Board::StartDriver() {
  const EFI_STATUS status = volume_.StartDriver(kSetupDriverFile, &kDriverStringsFile, &driver_image_);
  Logged("start setup driver", status);
  // After the driver, so that its POST screen is up while the slow buses are searched.
  ConnectAllControllers();
  UpdateDefaultOrders();
  Debug("board: devices connected");
  return status;
}

EFI_STATUS Board::RunBootPhase() {
  const auto* handshake = LocateProtocol<PostHandshake>();
  if (!handshake) return Logged("find POST services", EFI_NOT_FOUND);
  Debug("board: POST handshake");
  return Logged("POST handshake returned", handshake->Run());
}

}  // namespace vantrel::board
