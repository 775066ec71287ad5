/*
 * Works out which board connector each disk is on and writes a line with its model and capacity.
 * BuildStorageTexts first gives all ports a "not available" line, then picks the wiring for the
 * processor family and goes through the disk handles. For each, FindPort compares the root of the
 * device path with that wiring, finds the controller and turns its channel into a port number.
 * ReadIdentifyData and DescribeDrive then supply the text. A disk that can't be placed is left
 * out.
 */
#include "app/board/storage_texts.h"

#include <algorithm>

#include "app/board/overview_texts.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/board_readings.h"
#include "platform/result.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/pci_root_bridge_io.h"

namespace vantrel::app {
namespace {

struct PciFunction {
  bool operator==(const PciFunction&) const = default;

  size_t bus;
  size_t device;
  size_t function;
};

// How the storage controllers hang from a processor.
struct Topology {
  PciFunction chipset_root_port;
  // The processor's own controller, or the bridge with that controller at `sata_function` behind it.
  PciFunction processor_sata;
  // Without a value, processor_sata is itself the controller. With one, it is a bridge, and the
  // controller is this function of device 0 on the bus behind it.
  std::optional<size_t> sata_function;
  settings::M2Wiring m2;
};

// By family class; the fourth has no known wiring.
constexpr std::optional<Topology> kTopologies[] = {
    Topology{{0, 2, 4}, {0, 0x11, 0}, std::nullopt, settings::kM2OfClass1},
    Topology{{0, 1, 3}, {0, 8, 1}, 2, settings::kM2OfClass2},
    Topology{{0, 1, 2}, {0, 8, 2}, 0, settings::kM2OfClass3},
    std::nullopt,
    Topology{{0, 1, 3}, {0, 8, 3}, 0, settings::kM2OfClass5},
};
// The family class indexes this table, so a new signature needs an entry here, even if it is
// std::nullopt.
static_assert(std::size(kTopologies) == std::size(settings::kProcessorSignatures));

// This byte is the sub-class, and the base class follows it. A 16-bit read therefore gives the
// base class in the high byte, as in 0x0106 for SATA.
constexpr size_t kClassRegister = 0x0A;
constexpr size_t kSecondaryBusRegister = 0x19;
constexpr uint8_t kIdeSubClass = 1;
constexpr size_t kIdentifySize = 512;

template <typename T>
T ReadConfiguration(PciFunction at, size_t offset) {
  // In the memory-mapped window a function has 4 KiB of registers. Bus 0, device 2, function 4
  // with offset 0x19 gives 0x10000 | 0x4000 | 0x19 = 0x14019.
  return hardware::ReadMemory<T>(settings::kPciConfigurationWindow +
                                 (at.bus << 20 | at.device << 15 | at.function << 12 | offset));
}

// The bus number is read from the bridge itself, because it is assigned during enumeration and not
// fixed by the wiring.
PciFunction Behind(PciFunction bridge, size_t function) {
  return {ReadConfiguration<uint8_t>(bridge, kSecondaryBusRegister), 0, function};
}

bool IsInIdeMode(PciFunction at) {
  uint8_t sub_class = 0;
  if (auto* root = LocateProtocol<EFI_PCI_ROOT_BRIDGE_IO_PROTOCOL>()) {
    // The root bridge protocol packs the address differently from the memory window, with the
    // register in the low byte: device 0x11, function 0 and register 0x0A give 0x11000A.
    IgnoreStatus(root->PciRead(root, PciWidth::kUint8,
                               at.bus << 24 | at.device << 16 | at.function << 8 | kClassRegister, 1, &sub_class),
                 "a controller whose class cannot be read is taken not to be in IDE mode");
  }
  return sub_class == kIdeSubClass;
}

// A SATA or NVMe controller that only hangs from the chipset has ports of its own.
bool IsOnForeignController(const DevicePath& disk) {
  constexpr uint16_t kSataClass = 0x0106;
  constexpr uint16_t kNvmeClass = 0x0108;
  constexpr uint32_t kFurtherChipsetSataId = 0x43BD1022;
  const auto controller = LocateDevicePath(EFI_PCI_IO_PROTOCOL::kGuid, disk);
  auto* pci = controller ? HandleProtocol<EFI_PCI_IO_PROTOCOL>(controller->handle) : nullptr;
  size_t segment = 0;
  PciFunction at{};
  // A disk whose PCI controller can't be found or located counts as not foreign, so FindPort goes
  // on with the chipset's controller.
  if (!pci || EFI_ERROR(pci->GetLocation(pci, &segment, &at.bus, &at.device, &at.function))) return false;
  const auto kind = ReadConfiguration<uint16_t>(at, kClassRegister);
  const auto id = ReadConfiguration<uint32_t>(at, 0);
  const bool known = id == kFurtherChipsetSataId || std::ranges::count(settings::kChipsetSataIds, id) != 0;
  // The chipset's own controller must have both a known ID and the place device 0, function 1,
  // which is where FindChipsetController looks for it. Controllers of other classes are not
  // treated as foreign.
  return (kind == kSataClass || kind == kNvmeClass) && !(known && at.device == 0 && at.function == 1);
}

std::optional<PciFunction> FindChipsetController() {
  constexpr size_t kBridgesOfSecondDevice = 5;
  constexpr size_t kBridges = 12;
  const auto* link = LocateProtocol<CHIPSET_LINK_PROTOCOL>();
  if (!link || link->BridgeIndex >= kBridges) return std::nullopt;
  const size_t index = link->BridgeIndex;
  // Indexes 0 to 4 are functions 1 to 5 of device 2, and 5 to 11 are functions 1 to 7 of device 1.
  // Index 3 gives {0, 2, 4} and index 7 gives {0, 1, 3}.
  return Behind(index < kBridgesOfSecondDevice ? PciFunction{0, 2, index + 1}
                                               : PciFunction{0, 1, index - kBridgesOfSecondDevice + 1},
                1);
}

uint64_t IdePort(uint64_t channel, uint64_t device, size_t function) {
  constexpr size_t kSecondIdeFunction = 5;
  uint64_t port = channel * 2 + device;
  // Ports 1 and 2 change places: channel 0, device 1 is port 2, and channel 1, device 0 is port 1.
  // Ports 0 and 3 stay.
  if (port == 1 || port == 2) port = 3 - port;
  return function == kSecondIdeFunction ? port + 4 : port;
}

std::optional<uint64_t> FindPort(EFI_HANDLE disk, EFI_DISK_INFO_PROTOCOL& info, const Topology& topology) {
  const DevicePath path = DevicePath::OfHandle(disk).value_or({});
  const auto node = path.Find(DeviceNodeKind::kPci);
  if (!node || !path.Contains(DeviceNodeKind::kSata)) return std::nullopt;
  // A PCI node stores the function before the device, so the two bytes must be read in this order.
  ByteReader in(node->data());
  const size_t function = in.U8();
  const PciFunction root{0, in.U8(), function};

  const bool on_chipset = root == topology.chipset_root_port;
  std::optional<PciFunction> controller;
  // A disk on a foreign controller leaves the controller empty and so gets no port, instead of
  // being shown on a chipset connector with the same channel number.
  if (on_chipset && !IsOnForeignController(path)) controller = FindChipsetController();
  if (root == topology.processor_sata)
    controller = topology.sata_function ? Behind(root, *topology.sata_function) : root;
  uint32_t channel = 0;
  uint32_t device = 0;
  if (!controller || EFI_ERROR(info.WhichIde(&info, &channel, &device))) return std::nullopt;
  // IDE mode numbers drives by channel and device; otherwise the channel alone is mapped to a
  // connector.
  if (IsInIdeMode(*controller)) return IdePort(channel, device, function);
  return on_chipset ? boot::ChipsetPort(channel) : boot::ProcessorPort(channel, topology.m2);
}

Buffer ReadIdentifyData(EFI_DISK_INFO_PROTOCOL& info) {
  constexpr size_t kLargest = 4 * kKiB;
  Buffer data;
  uint32_t size = kIdentifySize;
  // When the buffer is too small, Identify puts the needed size in `size`, and the second read
  // uses it, up to 4 KiB.
  if (!EFI_ERROR(data.Resize(size)) && info.Identify(&info, data.data(), &size) == EFI_BUFFER_TOO_SMALL &&
      !EFI_ERROR(data.Resize(size, kLargest))) {
    IgnoreStatus(info.Identify(&info, data.data(), &size),
                 "identify data that cannot be read again is used as far as the first read went");
  }
  return data;
}

Text PortText(size_t port, TextView drive) {
  // Ports count from 0 and connectors from 1, so port 0 is "SATA6G_1".
  return LabelledText(port == boot::kM2Port ? Text(u"M.2") : Format(u"SATA6G_%d", port + 1), drive);
}

}  // namespace

Text DescribeDrive(Bytes identify) {
  enum Word : size_t {
    kKind = 0,
    kModel = 27,
    kSectors = 60,
    kCommands = 83,
    kLongSectors = 100,
    kSectorKind = 106,
    kSectorWords = 117
  };
  constexpr size_t kModelWords = 20;
  constexpr uint16_t kPacketDevice = 0x8000;
  constexpr uint16_t kLongAddresses = 0x0400;
  constexpr uint16_t kSectorKindMask = 0xD000;
  constexpr uint16_t kLargeSectors = 0x5000;
  constexpr uint64_t kUsualSectorSize = 512;
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  // The enumerators number 16-bit words, so the byte offset is twice as large: the model at word
  // 27 starts at byte 54.
  const auto at = [identify](size_t word) { return ByteReader(identify, 2 * word); };

  std::string model;
  for (size_t word = kModel; word < kModel + kModelWords; ++word) {
    const uint16_t pair = at(word).U16();
    // The first character of a pair is in the high byte: 0x4142 gives "AB".
    model += {static_cast<char>(pair >> 8), static_cast<char>(pair)};
  }
  model.erase(std::min(model.find('\0'), model.size()));
  // For a model of blanks alone, npos + 1 wraps to 0 and the whole string is erased.
  model.erase(model.find_last_not_of(' ') + 1);
  if (at(kKind).U16() & kPacketDevice) return Format(u"%a ATAPI", model);

  const bool long_addresses = (at(kCommands).U16() & kLongAddresses) != 0;
  // Bit 14 set with bit 15 clear marks the word as valid, and bit 12 says that the sector size is
  // given separately.
  const bool large = long_addresses && (at(kSectorKind).U16() & kSectorKindMask) == kLargeSectors;
  const uint64_t sectors = long_addresses ? at(kLongSectors).U64() : at(kSectors).U32();
  // The sector size is stored in words, hence the factor 2. With 512-byte sectors, 1953525168 of
  // them make 10002 tenths, shown as "1000.2GB".
  const uint64_t tenths =
      sectors * (large ? uint64_t{2} * at(kSectorWords).U32() : kUsualSectorSize) / kTenthOfGigabyte;
  return Format(u"%a (%d.%dGB)", model, tenths / 10, tenths % 10);
}

std::array<Text, kStoragePortCount> BuildStorageTexts() {
  std::array<Text, kStoragePortCount> texts;
  for (size_t port = 0; port < texts.size(); ++port) texts[port] = PortText(port, kNotAvailable);
  const auto family = boot::GetCpuFamilyClass();
  // Family classes count from 1, so class 1 is entry 0. Class 4 has no wiring, and all lines then
  // stay "not available".
  const std::optional<Topology> topology = family ? kTopologies[*family - 1] : std::nullopt;
  if (!topology) return texts;

  for (EFI_HANDLE disk : LocateHandles(EFI_DISK_INFO_PROTOCOL::kGuid)) {
    auto* info = HandleProtocol<EFI_DISK_INFO_PROTOCOL>(disk);
    const auto port = info ? FindPort(disk, *info, *topology) : std::nullopt;
    // Port numbers outside the array are dropped. If two disks give the same port, the later one
    // replaces the earlier.
    if (port && *port < texts.size()) texts[*port] = PortText(*port, DescribeDrive(ReadIdentifyData(*info)));
  }
  return texts;
}

}  // namespace vantrel::app
