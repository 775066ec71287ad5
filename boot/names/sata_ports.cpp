#include "boot/names/sata_ports.h"

#include <algorithm>

#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/pci_io.h"

namespace vantrel::boot {
namespace {

using namespace settings;

// As a PCI node holds it.
struct PciLocation {
  bool operator==(const PciLocation&) const = default;

  uint8_t function;
  uint8_t device;
};

constexpr PciLocation kChipsetController{1, 0};
// Where the processor's controller is depends on the processor.
constexpr PciLocation kControllerOfClass1{0, 0x11};
constexpr PciLocation kControllerOfClass2{2, 0};
constexpr PciLocation kControllerOfLaterClasses{0, 0};

std::optional<DeviceNode> FindLast(const DevicePath& path, bool (*matches)(const DeviceNode&)) {
  const auto nodes = path.Nodes();
  const auto found = std::find_if(nodes.rbegin(), nodes.rend(), matches);
  return found == nodes.rend() ? std::nullopt : std::optional(*found);
}

std::optional<uint16_t> PortOfConnector(std::span<const uint8_t> connectors, uint32_t channel) {
  return channel < connectors.size() ? std::optional<uint16_t>(connectors[channel] - 1) : std::nullopt;
}

bool IsPinLow(uint64_t address) { return address == 0 || (hardware::ReadMemory<uint8_t>(address) & kPinHighMask) == 0; }

std::optional<uint16_t> IdePort(PciLocation location, uint32_t channel, uint32_t device) {
  // The second IDE function has the ports from the fifth on.
  constexpr uint8_t kSecondFunction = 5;
  const uint64_t index = uint64_t{channel} + 2 * uint64_t{device} + (location.function == kSecondFunction ? 4 : 0);
  return index < std::size(kIdePorts) ? std::optional<uint16_t>(kIdePorts[index]) : std::nullopt;
}

// The device id above the vendor's; 0 when it cannot be read.
uint32_t ReadControllerId(const DevicePath& disk) {
  const auto controller = LocateDevicePath(EFI_PCI_IO_PROTOCOL::kGuid, disk);
  auto* pci = controller ? HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller->handle) : nullptr;
  uint32_t id = 0;
  return pci && !EFI_ERROR(pci->PciRead(pci, PciWidth::kUint32, 0, 1, &id)) ? id : 0;
}

std::optional<uint16_t> AhciPort(PciLocation location, uint32_t id, uint32_t channel) {
  if (location == kChipsetController && std::ranges::count(kChipsetSataIds, id) != 0) return ChipsetPort(channel);
  if (location == kControllerOfClass1) return ProcessorPort(channel, kM2OfClass1);
  if (std::ranges::count(kProcessorSataDeviceIds, id >> 16) == 0) return std::nullopt;
  if (location == kControllerOfClass2) return ProcessorPort(channel, kM2OfClass2);
  if (location != kControllerOfLaterClasses) return std::nullopt;
  switch (GetCpuFamilyClass().value_or(0)) {
    case 3:
    case 4: return ProcessorPort(channel, kM2OfClass3);
    case 5: return ProcessorPort(channel, kM2OfClass5);
    default: return ProcessorPort(channel, kM2WithoutSensePin);
  }
}

}  // namespace

std::optional<uint8_t> GetCpuFamilyClass() {
  constexpr uint32_t kExtendedFeaturesLeaf = 0x80000001;
  constexpr uint32_t kSignatureMask = 0x0FFF0F00;
  constexpr unsigned kPackageShift = 28;
  const CPUID_RESULT processor = hardware::Cpuid(kExtendedFeaturesLeaf);
  const auto* row = std::ranges::find(kProcessorSignatures, processor.Eax & kSignatureMask);
  if (processor.Ebx >> kPackageShift != kProcessorPackage || row == std::end(kProcessorSignatures)) return std::nullopt;
  return row - kProcessorSignatures + 1;
}

std::optional<uint16_t> ChipsetPort(uint32_t channel) { return PortOfConnector(kChipsetConnectors, channel); }

std::optional<uint16_t> ProcessorPort(uint32_t channel, const M2Wiring& m2) {
  if (channel == m2.channel && IsPinLow(m2.sense_pin) && IsPinLow(kM2SocketPin)) return kM2Port;
  return PortOfConnector(kProcessorConnectors, channel);
}

std::optional<uint16_t> GetSataPortIndex(EFI_HANDLE disk) {
  const DevicePath path = DevicePath::OfHandle(disk).value_or({});
  const auto pci = FindLast(path, [](const DeviceNode& node) { return node.kind == DeviceNodeKind::kPci; });
  const auto link = FindLast(path, [](const DeviceNode& node) { return node.type() == DeviceNodeType::kMessaging; });
  auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!pci || !link || !info || EFI_ERROR(info->WhichIde(info, &channel, &device))) return std::nullopt;

  const auto location = ByteReader(pci->data()).Read<PciLocation>();
  if (link->kind == DeviceNodeKind::kNvmeNamespace) return std::nullopt;
  if (link->kind == DeviceNodeKind::kAtapi) return IdePort(location, channel, device);
  return AhciPort(location, ReadControllerId(path), channel);
}

}  // namespace vantrel::boot
