#pragma once

#include <array>
#include <cstddef>

#include "platform/uefi/base.h"

// The PPPoE session, for the driver that carries IP inside it. Once installed, the record stays.
struct PPPOE_DATA_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4");

  uint8_t Active;
  std::array<uint8_t, 6> ClientAddress;
  std::array<uint8_t, 6> ServerAddress;
  uint8_t Reserved;
  uint16_t EtherType;
  uint8_t VersionAndType;
  uint8_t Code;
  uint16_t SessionId;  // big-endian, unlike the other numbers
  uint16_t PppProtocol;
};
static_assert(sizeof(PPPOE_DATA_PROTOCOL) == 22 && offsetof(PPPOE_DATA_PROTOCOL, EtherType) == 14);
