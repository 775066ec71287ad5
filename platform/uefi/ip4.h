#pragma once

#include "platform/uefi/network.h"

struct EFI_IP4_ROUTE_TABLE {
  EFI_IPv4_ADDRESS SubnetAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  EFI_IPv4_ADDRESS GatewayAddress;
};
static_assert(sizeof(EFI_IP4_ROUTE_TABLE) == 12);

// We hold an instance open, but call none of its slots.
struct EFI_IP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("41D94CD2-35B6-455A-8258-D4E51334AADD");
  static constexpr EFI_GUID kServiceGuid = MakeGuid("C51711E7-B4BF-404A-BFB8-0A048EF1FFE4");

  void* GetModeData;
  void* Configure;
  void* Groups;
  void* Routes;
  void* Transmit;
  void* Receive;
  void* Cancel;
  void* Poll;
};
static_assert(sizeof(EFI_IP4_PROTOCOL) == 64);
