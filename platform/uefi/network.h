// The types that the network protocols share.
#pragma once

#include "platform/uefi/base.h"

struct EFI_IPv4_ADDRESS {
  uint8_t Addr[4];

  bool operator==(const EFI_IPv4_ADDRESS&) const = default;
};
static_assert(sizeof(EFI_IPv4_ADDRESS) == 4);

// Ethernet uses the first six bytes.
struct EFI_MAC_ADDRESS {
  uint8_t Addr[32];
};
static_assert(sizeof(EFI_MAC_ADDRESS) == 32);

// One piece of a packet. Every protocol lays it out like this.
struct EFI_NETWORK_FRAGMENT_DATA {
  uint32_t FragmentLength;
  void* FragmentBuffer;
};
static_assert(sizeof(EFI_NETWORK_FRAGMENT_DATA) == 16);

struct EFI_SIMPLE_NETWORK_MODE {
  uint32_t State;
  uint32_t HwAddressSize;
  uint32_t MediaHeaderSize;
  uint32_t MaxPacketSize;
  uint32_t NvRamSize;
  uint32_t NvRamAccessSize;
  uint32_t ReceiveFilterMask;
  uint32_t ReceiveFilterSetting;
  uint32_t MaxMCastFilterCount;
  uint32_t MCastFilterCount;
  EFI_MAC_ADDRESS MCastFilter[16];
  EFI_MAC_ADDRESS CurrentAddress;
  EFI_MAC_ADDRESS BroadcastAddress;
  EFI_MAC_ADDRESS PermanentAddress;
  uint8_t IfType;
  bool MacAddressChangeable;
  bool MultipleTxSupported;
  bool MediaPresentSupported;
  bool MediaPresent;
};
static_assert(sizeof(EFI_SIMPLE_NETWORK_MODE) == 656 && offsetof(EFI_SIMPLE_NETWORK_MODE, CurrentAddress) == 552);
