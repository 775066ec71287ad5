#pragma once

#include "platform/uefi/network.h"

struct EFI_UDP4_CONFIG_DATA {
  bool AcceptBroadcast;
  bool AcceptPromiscuous;
  bool AcceptAnyPort;
  bool AllowDuplicatePort;
  uint8_t TypeOfService;
  uint8_t TimeToLive;
  bool DoNotFragment;
  uint32_t ReceiveTimeout;
  uint32_t TransmitTimeout;
  bool UseDefaultAddress;
  EFI_IPv4_ADDRESS StationAddress;
  EFI_IPv4_ADDRESS SubnetMask;
  uint16_t StationPort;
  EFI_IPv4_ADDRESS RemoteAddress;
  uint16_t RemotePort;
};
static_assert(sizeof(EFI_UDP4_CONFIG_DATA) == 36 && offsetof(EFI_UDP4_CONFIG_DATA, StationPort) == 26);

struct EFI_UDP4_SESSION_DATA {
  EFI_IPv4_ADDRESS SourceAddress;
  uint16_t SourcePort;
  EFI_IPv4_ADDRESS DestinationAddress;
  uint16_t DestinationPort;
};
static_assert(sizeof(EFI_UDP4_SESSION_DATA) == 12);

struct EFI_UDP4_TRANSMIT_DATA {
  EFI_UDP4_SESSION_DATA* UdpSessionData;
  EFI_IPv4_ADDRESS* GatewayAddress;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(sizeof(EFI_UDP4_TRANSMIT_DATA) == 40);

struct EFI_UDP4_RECEIVE_DATA {
  EFI_TIME TimeStamp;
  EFI_EVENT RecycleSignal;
  EFI_UDP4_SESSION_DATA UdpSession;
  uint32_t DataLength;
  uint32_t FragmentCount;
  EFI_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(sizeof(EFI_UDP4_RECEIVE_DATA) == 64);

struct EFI_UDP4_COMPLETION_TOKEN {
  EFI_EVENT Event;
  EFI_STATUS Status;
  union {
    EFI_UDP4_RECEIVE_DATA* RxData;
    EFI_UDP4_TRANSMIT_DATA* TxData;
  } Packet;
};
static_assert(sizeof(EFI_UDP4_COMPLETION_TOKEN) == 24);

struct EFI_UDP4_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("3AD9DF29-4501-478D-B1F8-7F7FE70E50F3");
  static constexpr EFI_GUID kServiceGuid = MakeGuid("83F01464-99BD-45E5-B383-AF6305D8E9E6");
  using Self = EFI_UDP4_PROTOCOL;

  EFI_STATUS(EFIAPI* GetModeData)(Self* self, EFI_UDP4_CONFIG_DATA* config, void* ip4, void* mnp, void* snp);
  EFI_STATUS(EFIAPI* Configure)(Self* self, const EFI_UDP4_CONFIG_DATA* config);
  void* Groups;
  EFI_STATUS(EFIAPI* Routes)
  (Self* self, bool remove, const EFI_IPv4_ADDRESS* subnet, const EFI_IPv4_ADDRESS* mask,
   const EFI_IPv4_ADDRESS* gateway);
  EFI_STATUS(EFIAPI* Transmit)(Self* self, EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Receive)(Self* self, EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Cancel)(Self* self, EFI_UDP4_COMPLETION_TOKEN* token);
  EFI_STATUS(EFIAPI* Poll)(Self* self);
};
static_assert(sizeof(EFI_UDP4_PROTOCOL) == 64);
