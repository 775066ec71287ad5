#pragma once

#include "platform/uefi/ip4.h"

struct EFI_IP4_IPCONFIG_DATA {
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint32_t RouteTableSize;
  EFI_IP4_ROUTE_TABLE* RouteTable;
};
static_assert(sizeof(EFI_IP4_IPCONFIG_DATA) == 24);

// The configuration protocol from before UEFI 2.5.
struct EFI_IP4_CONFIG_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("3B95AA31-3793-434B-8667-C8070892E05E");
  using Self = EFI_IP4_CONFIG_PROTOCOL;

  EFI_STATUS(EFIAPI* Start)(Self* self, EFI_EVENT done, EFI_EVENT reconfigured);
  EFI_STATUS(EFIAPI* Stop)(Self* self);
  EFI_STATUS(EFIAPI* GetData)(Self* self, size_t* size, EFI_IP4_IPCONFIG_DATA* data);
};
static_assert(sizeof(EFI_IP4_CONFIG_PROTOCOL) == 24);
