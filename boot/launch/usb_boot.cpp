#include "boot/launch/usb_boot.h"

#include "boot/launch/boot_paths.h"
#include "platform/byte_reader.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/usb_io.h"

namespace vantrel::boot {
namespace {

constexpr EFI_GUID kDiskIoProtocol = MakeGuid("CE345171-BA0B-11D2-8E4F-00A0C969723B");

// All ones match anything.
template <typename T>
bool MatchesField(T wanted, T actual) {
  return wanted == actual || wanted == static_cast<T>(~T{});
}

bool MatchesClass(ByteReader in, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  return MatchesField(in.U16(), device.IdVendor) && MatchesField(in.U16(), device.IdProduct) &&
         MatchesField(in.U8(), device.DeviceClass) && MatchesField(in.U8(), device.DeviceSubClass) &&
         MatchesField(in.U8(), device.DeviceProtocol) && in.Ok();
}

Text ReadSerialNumber(EFI_USB_IO_PROTOCOL& usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  if (EFI_ERROR(usb.UsbGetSupportedLanguages(&usb, &languages, &size)) || size < sizeof(*languages)) return {};
  char16_t* serial = nullptr;
  if (EFI_ERROR(usb.UsbGetStringDescriptor(&usb, languages[0], device.StrSerialNumber, &serial))) return {};
  return TakePoolText(serial);
}

bool MatchesWwid(ByteReader in, EFI_USB_IO_PROTOCOL& usb, const EFI_USB_DEVICE_DESCRIPTOR& device) {
  in.Skip(sizeof(uint16_t));  // the interface
  if (in.U16() != device.IdVendor || in.U16() != device.IdProduct || !in.Ok()) return false;
  return in.FixedText(in.Remaining() / sizeof(char16_t)) == ReadSerialNumber(usb, device);
}

bool Matches(const DeviceNode& node, EFI_HANDLE handle) {
  auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
  EFI_USB_DEVICE_DESCRIPTOR device{};
  if (!usb || EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device))) return false;
  const ByteReader in(node.data());
  return node.kind == DeviceNodeKind::kUsbClass ? MatchesClass(in, device) : MatchesWwid(in, *usb, device);
}

// Those for which its disk I/O is open: the disk itself and its partitions.
std::vector<EFI_HANDLE> VolumesOn(EFI_HANDLE disk) {
  EFI_OPEN_PROTOCOL_INFORMATION_ENTRY* entries = nullptr;
  size_t count = 0;
  if (EFI_ERROR(BootServices().OpenProtocolInformation(disk, &kDiskIoProtocol, &entries, &count))) return {};
  const PoolPtr<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> owner(entries);
  std::vector<EFI_HANDLE> volumes;
  for (const auto& entry : std::span(entries, count)) {
    if (entry.ControllerHandle && HandleProtocol<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>(entry.ControllerHandle)) {
      volumes.push_back(entry.ControllerHandle);
    }
  }
  return volumes;
}

}  // namespace

EFI_HANDLE LoadUsbClassBootOption(EFI_HANDLE parent, const DevicePath& path) {
  if (path.empty()) return nullptr;
  const DeviceNode node = path.Nodes().front();
  if (node.kind != DeviceNodeKind::kUsbClass && node.kind != DeviceNodeKind::kUsbWwid) return nullptr;

  for (EFI_HANDLE device : LocateHandles(EFI_USB_IO_PROTOCOL::kGuid)) {
    if (!Matches(node, device)) continue;
    for (EFI_HANDLE volume : VolumesOn(device)) {
      const auto image = LoadFileOn(parent, volume, kDefaultBootFile);
      if (!image) continue;
      IgnoreStatus(BootServices().UnloadImage(*image), "the image was loaded only to see that it is there");
      return volume;
    }
  }
  return nullptr;
}

}  // namespace vantrel::boot
