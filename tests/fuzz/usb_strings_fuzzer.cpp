// What a USB device says of itself: its languages and its serial number, matched against the serial number of a boot
// option's path, which an operating system may also have written. The bus driver hands a string descriptor over as it
// came, with a terminating zero; the input is the path node's data, then the languages, then the descriptor.

#include "boot/launch/usb_boot.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/pool.h"
#include "platform/result.h"
#include "platform/uefi/usb_io.h"
#include "tests/simulator/machine.h"

namespace vantrel {
namespace {

struct Device {
  Bytes languages;
  Bytes descriptor;
};
Device device;

EFI_STATUS EFIAPI DeviceDescriptor(EFI_USB_IO_PROTOCOL*, EFI_USB_DEVICE_DESCRIPTOR* descriptor) {
  *descriptor = {.IdVendor = 7, .IdProduct = 9, .StrSerialNumber = 3};
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Languages(EFI_USB_IO_PROTOCOL*, uint16_t** languages, uint16_t* size) {
  static ByteVector copy;
  copy = ToVector(device.languages);
  copy.resize(copy.size() + 1);  // kept aligned by the vector; the size says what counts
  *languages = reinterpret_cast<uint16_t*>(copy.data());
  *size = static_cast<uint16_t>(device.languages.size());
  return EFI_SUCCESS;
}

// As a bus driver does: the descriptor's own length, at least the two bytes of its header, within what arrived.
EFI_STATUS EFIAPI StringDescriptor(EFI_USB_IO_PROTOCOL*, uint16_t, uint8_t, char16_t** text) {
  ByteReader in(device.descriptor);
  const size_t length = in.U8();
  if (in.U8() != 3 || length < 2 || length > device.descriptor.size()) return EFI_DEVICE_ERROR;
  const size_t characters = (length - 2) / sizeof(char16_t);
  void* pool = nullptr;
  if (EFI_ERROR(BootServices().AllocatePool(EfiBootServicesData, (characters + 1) * sizeof(char16_t), &pool))) {
    return EFI_OUT_OF_RESOURCES;
  }
  auto* out = static_cast<char16_t*>(pool);
  for (size_t i = 0; i < characters; ++i) out[i] = in.U16();
  out[characters] = 0;
  *text = out;
  return EFI_SUCCESS;
}

struct Platform {
  Platform() {
    usb.UsbGetDeviceDescriptor = DeviceDescriptor;
    usb.UsbGetSupportedLanguages = Languages;
    usb.UsbGetStringDescriptor = StringDescriptor;
    IgnoreStatus(
        BootServices().InstallProtocolInterface(&handle, &EFI_USB_IO_PROTOCOL::kGuid, EFI_NATIVE_INTERFACE, &usb),
        "the fuzzer looks only for faults in the reading of the strings");
  }

  sim::Machine machine;
  EFI_USB_IO_PROTOCOL usb{};
  EFI_HANDLE handle = nullptr;
};

}  // namespace
}  // namespace vantrel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantrel;
  static auto* platform = new Platform;  // for the whole run: the machine checks for leaks as it goes
  ByteReader in({data, size});
  const Bytes node = in.Take(in.U8());
  device.languages = in.Take(in.U8());
  device.descriptor = in.Rest();
  if (!in.Ok()) return -1;
  for (const auto kind : {DeviceNodeKind::kUsbWwid, DeviceNodeKind::kUsbClass}) {
    (void)boot::LoadUsbClassBootOption(platform->handle, DevicePath().Append(kind, node));
  }
  return 0;
}
