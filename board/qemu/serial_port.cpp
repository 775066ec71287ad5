#include "board/qemu/serial_port.h"

#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

constexpr EFI_GUID kSerialIoGuid = MakeGuid("BB25CF6F-F1D4-11D2-9A0C-0090273FC1FD");
constexpr uint16_t kDataPort = 0x3F8;
constexpr uint16_t kLineStatusPort = kDataPort + 5;
constexpr uint8_t kTransmitterReady = 0x20;

}  // namespace

void ReserveSerialPort(EFI_HANDLE board_image) {
  for (EFI_HANDLE port : LocateHandles(kSerialIoGuid)) {
    void* unused = nullptr;
    IgnoreStatus(
        BootServices().OpenProtocol(port, &kSerialIoGuid, &unused, board_image, nullptr, EFI_OPEN_PROTOCOL_EXCLUSIVE),
        "a port that cannot be held may be taken by a console as well");
  }
}

void WriteSerialPort(std::string_view text) {
  for (const char character : text) {
    while (!(hardware::ReadPort<uint8_t>(kLineStatusPort) & kTransmitterReady)) continue;
    hardware::WritePort(kDataPort, static_cast<uint8_t>(character));
  }
}

}  // namespace vantrel::board
