#pragma once

#include "platform/uefi/network.h"

enum EFI_DHCP4_STATE : uint32_t {
  Dhcp4Stopped,
  Dhcp4Init,
  Dhcp4Selecting,
  Dhcp4Requesting,
  Dhcp4Bound,
  Dhcp4Renewing,
  Dhcp4Rebinding,
  Dhcp4InitReboot,
  Dhcp4Rebooting,
};

struct EFI_DHCP4_CONFIG_DATA {
  uint32_t DiscoverTryCount;
  uint32_t* DiscoverTimeout;
  uint32_t RequestTryCount;
  uint32_t* RequestTimeout;
  EFI_IPv4_ADDRESS ClientAddress;
  void* Dhcp4Callback;
  void* CallbackContext;
  uint32_t OptionCount;
  // Each option as on the wire: code, length, data.
  const uint8_t* const* OptionList;
};
static_assert(sizeof(EFI_DHCP4_CONFIG_DATA) == 72);

struct EFI_DHCP4_MODE_DATA {
  EFI_DHCP4_STATE State;
  EFI_DHCP4_CONFIG_DATA ConfigData;
  EFI_IPv4_ADDRESS ClientAddress;
  EFI_MAC_ADDRESS ClientMacAddress;
  EFI_IPv4_ADDRESS ServerAddress;
  EFI_IPv4_ADDRESS RouterAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t LeaseTime;
  void* ReplyPacket;
};
static_assert(sizeof(EFI_DHCP4_MODE_DATA) == 144 && offsetof(EFI_DHCP4_MODE_DATA, RouterAddress) == 120);

struct EFI_DHCP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("8A219718-4EF5-4761-91C8-C0F04BDA9E56");
  static constexpr EFI_GUID kServiceGuid = MakeGuid("9D9A39D8-BD42-4A73-A4D5-8EE94BE11380");
  using Self = EFI_DHCP4_PROTOCOL;

  EFI_STATUS(EFIAPI* GetModeData)(Self* self, EFI_DHCP4_MODE_DATA* mode);
  EFI_STATUS(EFIAPI* Configure)(Self* self, const EFI_DHCP4_CONFIG_DATA* config);
  EFI_STATUS(EFIAPI* Start)(Self* self, EFI_EVENT done);
  void* RenewRebind;
  void* Release;
  EFI_STATUS(EFIAPI* Stop)(Self* self);
  void* Build;
  void* TransmitReceive;
  void* Parse;
};
static_assert(sizeof(EFI_DHCP4_PROTOCOL) == 72);
