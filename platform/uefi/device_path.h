#pragma once

#include "platform/uefi/base.h"

// The header of one node. A path is a run of nodes closed by an end node.
struct EFI_DEVICE_PATH_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("09576E91-6D3F-11D2-8E39-00A0C969723B");

  uint8_t Type;
  uint8_t SubType;
  uint8_t Length[2];
};
static_assert(sizeof(EFI_DEVICE_PATH_PROTOCOL) == 4);

// A node's type in the high byte and its subtype in the low one.
enum class DeviceNodeKind : uint16_t {
  kPci = 0x0101,
  kPcCard = 0x0102,
  kMemoryMapped = 0x0103,
  kHardwareVendor = 0x0104,
  kController = 0x0105,
  kAcpi = 0x0201,
  kAtapi = 0x0301,
  kScsi = 0x0302,
  kFibreChannel = 0x0303,
  kFireWire = 0x0304,
  kUsb = 0x0305,
  kI2o = 0x0306,
  kInfiniBand = 0x0309,
  kMessagingVendor = 0x030A,
  kMacAddress = 0x030B,
  kIpv4 = 0x030C,
  kIpv6 = 0x030D,
  kUart = 0x030E,
  kUsbClass = 0x030F,
  kUsbWwid = 0x0310,
  kLogicalUnit = 0x0311,
  kSata = 0x0312,
  kIscsi = 0x0313,
  kNvmeNamespace = 0x0317,
  kHardDrive = 0x0401,
  kCdRom = 0x0402,
  kMediaVendor = 0x0403,
  kFilePath = 0x0404,
  kFirmwareFile = 0x0406,
  kFirmwareVolume = 0x0407,
  kBbs = 0x0501,
  // The platform's own: a PCI location and a BIOS drive number.
  kLegacyDrive = 0x0509,
  kEndInstance = 0x7F01,
  kEnd = 0x7FFF,
};

enum class DeviceNodeType : uint8_t { kHardware = 1, kAcpi = 2, kMessaging = 3, kMedia = 4, kBbs = 5, kEnd = 0x7F };
