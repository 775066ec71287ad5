#include "board/qemu/usb_tablet.h"

#include "platform/byte_reader.h"
#include "platform/debug.h"
#include "platform/result.h"

namespace vantrel::board {
namespace {

constexpr uint16_t kQemuVendor = 0x0627;
constexpr uint8_t kHumanInterfaceClass = 3;
constexpr size_t kPollIntervalMs = 4;
constexpr int kAxisRange = 0x8000;
constexpr uint8_t kLeftBit = 1;
constexpr uint8_t kRightBit = 2;
constexpr uint8_t kThirdBit = 4;

// QEMU's keyboard and mouse have the same ids, but name a boot protocol.
bool IsTablet(EFI_USB_IO_PROTOCOL* usb) {
  EFI_USB_DEVICE_DESCRIPTOR device;
  EFI_USB_INTERFACE_DESCRIPTOR interface;
  return !EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device)) && device.IdVendor == kQemuVendor &&
         !EFI_ERROR(usb->UsbGetInterfaceDescriptor(usb, &interface)) &&
         interface.InterfaceClass == kHumanInterfaceClass && interface.InterfaceProtocol == 0;
}

PointerCode HeldButton(uint8_t buttons) {
  if (buttons & kLeftBit) return PointerCode::kLeftButton;
  if (buttons & kRightBit) return PointerCode::kRightButton;
  return buttons & kThirdBit ? PointerCode::kThirdButton : PointerCode::kNone;
}

}  // namespace

UsbTablet::UsbTablet(PointerInput& pointer) : pointer_(pointer) {
  pointer.on_running = [this](bool running) { running ? Start() : Stop(); };
}

void UsbTablet::Start() {
  for (EFI_HANDLE handle : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
    auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
    EFI_USB_ENDPOINT_DESCRIPTOR endpoint;
    if (!IsTablet(usb) || EFI_ERROR(usb->UsbGetEndpointDescriptor(usb, 0, &endpoint))) continue;
    const EFI_STATUS status = usb->UsbAsyncInterruptTransfer(usb, endpoint.EndpointAddress, true, kPollIntervalMs,
                                                             endpoint.MaxPacketSize, OnTransfer, this);
    Debug("board: start tablet: %r", status);
    if (EFI_ERROR(status)) continue;
    device_ = handle;
    endpoint_ = endpoint.EndpointAddress;
    return;
  }
}

void UsbTablet::Stop() {
  // By its handle, because the tablet may have been unplugged.
  auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(std::exchange(device_, nullptr));
  if (usb)
    IgnoreStatus(usb->UsbAsyncInterruptTransfer(usb, endpoint_, false, 0, 0, nullptr, nullptr),
                 "a tablet that was unplugged has no transfer left to stop");
}

EFI_STATUS UsbTablet::OnTransfer(void* data, size_t size, void* self, uint32_t result) {
  if (result == 0 && data) static_cast<UsbTablet*>(self)->TakeReport(BytesAt(data, size));
  return EFI_SUCCESS;
}

void UsbTablet::TakeReport(Bytes report) {
  ByteReader in(report);
  const uint8_t buttons = in.U8();
  const int x = in.U16();
  const int y = in.U16();
  const auto wheel = static_cast<int8_t>(in.U8());
  if (!in.Ok()) return;
  const Rect& range = pointer_.Range();
  pointer_.Report(range.Origin() + Point{x * range.width / kAxisRange, y * range.height / kAxisRange},
                  HeldButton(buttons));
  for (int step = 0; step < wheel; ++step) pointer_.ReportWheel(PointerCode::kWheelUp);
  for (int step = 0; step > wheel; --step) pointer_.ReportWheel(PointerCode::kWheelDown);
}

}  // namespace vantrel::board
