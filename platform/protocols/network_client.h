// The five interfaces of the network client. They stand on one handle, from the first attempt to connect.
#pragma once

#include "platform/uefi/ip4_config.h"

// Callers only pass these back.
struct DNS_CONTEXT;
struct PPPOE_SERVICE;

// One entry of the download index.
struct IDEX_DATA {
  char* Module_name;
  const char16_t* Name;
  uint64_t Version;
  uint16_t Year;  // since 2000
  uint8_t Month;
  uint8_t Day;
  const char16_t* ROMPath;
};
static_assert(sizeof(IDEX_DATA) == 40);

// What it points to belongs to the client, and lasts until the next request of its kind or the next HTTPInit.
struct HTTP_CONTEXT {
  const EFI_IP4_IPCONFIG_DATA* RouteList;
  void* Rom;
  uint64_t RomSize;
  void* zipRom;
  uint64_t zipRomSize;
  char16_t outFileName[128];
  void* Tcp4Pack;  // reserved
  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverHandle;
  uint8_t IdexCount;
  IDEX_DATA* IdexDataptr;  // entry 0 has the version and the path of the newest
  void* Tcp4CfgData;       // reserved
};
static_assert(sizeof(HTTP_CONTEXT) == 344);

// The caller fills in the name and the password, and leaves the rest zero.
// The caller fills the login and leaves the rest zero; PPPOEInit fills the rest.
struct PPPOE_CONFIG {
  const uint8_t* ServiceName;
  uint32_t ServiceNameLength;
  const uint8_t* AcName;
  uint32_t AcNameLength;
  const uint8_t* AcCookie;
  uint32_t AcCookieLength;
  uint32_t Retries;
  uint16_t Protocol;
  uint16_t ConfigureRequestLength;
  uint16_t Mru;
  uint8_t AccmOption;
  uint8_t MruOption;
  uint8_t Login_NameLength;
  uint8_t Login_PasswordLength;
  char Login_Name[41];
  char Login_Password[41];
  EFI_IPv4_ADDRESS RequestedAddresses[3];
};
static_assert(sizeof(PPPOE_CONFIG) == 152 && offsetof(PPPOE_CONFIG, Login_Name) == 58);

struct NET_CABLE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("AD5308BB-8507-4A42-A917-45370EDBCFFB");
  using Self = NET_CABLE_PROTOCOL;

  EFI_HANDLE ImageHandle;
  // The caller frees the handle buffer of this and the other interfaces, and the route table.
  EFI_STATUS(EFIAPI* DeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS(EFIAPI* Start)(Self* self, EFI_HANDLE controller, EFI_IP4_IPCONFIG_DATA* config);
  EFI_STATUS(EFIAPI* Stop)(Self* self);
};
static_assert(sizeof(NET_CABLE_PROTOCOL) == 32);

struct NET_PPPOE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("22F737C9-F55B-4DAF-AC4E-D75EB60FE65A");
  using Self = NET_PPPOE_PROTOCOL;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverHandle;
  EFI_STATUS(EFIAPI* DeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS(EFIAPI* PPPOEInit)(Self* self, EFI_HANDLE controller, PPPOE_SERVICE** service, PPPOE_CONFIG* config);
  EFI_STATUS(EFIAPI* Discovery)(Self* self, PPPOE_SERVICE* service);
  EFI_STATUS(EFIAPI* Session)(Self* self, PPPOE_SERVICE* service, EFI_IPv4_ADDRESS* local, EFI_IPv4_ADDRESS* dns);
  EFI_STATUS(EFIAPI* Stop)(Self* self, PPPOE_SERVICE* service);
};
static_assert(sizeof(NET_PPPOE_PROTOCOL) == 56);

struct NET_DNS_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("523E5D4F-0EEA-44E3-9513-D15B92D20F96");
  using Self = NET_DNS_PROTOCOL;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverHandle;
  EFI_STATUS(EFIAPI* DNSDeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS(EFIAPI* DNSInit)(Self* self, DNS_CONTEXT** context, EFI_IPv4_ADDRESS mask);
  EFI_STATUS(EFIAPI* DNSConnect)
  (Self* self, EFI_HANDLE controller, const EFI_IP4_IPCONFIG_DATA* routes, DNS_CONTEXT* context);
  EFI_STATUS(EFIAPI* GetIPbyName)(Self* self, DNS_CONTEXT* context, const char* host);
  EFI_STATUS(EFIAPI* GetIdxIPbyName)(Self* self, DNS_CONTEXT* context);
};
static_assert(sizeof(NET_DNS_PROTOCOL) == 56);

struct NET_HTTP_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("91B026B9-6411-4E82-8426-3AB17C27FC56");
  using Self = NET_HTTP_PROTOCOL;

  EFI_HANDLE ImageHandle;
  EFI_HANDLE DriverHandle;
  HTTP_CONTEXT* HttpData;
  EFI_STATUS(EFIAPI* DeviceHandle)(Self* self, size_t* count, EFI_HANDLE** handles);
  // Always succeeds; a text that is no address leaves `address` as it is.
  EFI_STATUS(EFIAPI* StrToIp)(const char16_t* text, EFI_IPv4_ADDRESS* address);
  EFI_STATUS(EFIAPI* HTTPInit)(Self* self, HTTP_CONTEXT** context, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS mask);
  EFI_STATUS(EFIAPI* HTTPConnect)
  (Self* self, EFI_HANDLE controller, const EFI_IP4_IPCONFIG_DATA* routes, HTTP_CONTEXT* context);
  EFI_STATUS(EFIAPI* GetIdx)(Self* self, HTTP_CONTEXT* context, const char* host, const char* path);
  void* Reserved;
  EFI_STATUS(EFIAPI* Disconnect)(Self* self, HTTP_CONTEXT* context);
};
static_assert(sizeof(NET_HTTP_PROTOCOL) == 80);

struct NET_DOWNLOAD_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("F43B7AC1-F230-4037-B208-095D64858CB6");
  using Self = NET_DOWNLOAD_PROTOCOL;

  HTTP_CONTEXT* HttpData;
  EFI_STATUS(EFIAPI* DownloadFile)
  (Self* self, const char* host, const char* path, bool unzip, bool copy_to_usb, void** image, uint64_t* size);
  EFI_STATUS(EFIAPI* GetProgress)(Self* self, uint64_t* total, uint64_t* received);
};
static_assert(sizeof(NET_DOWNLOAD_PROTOCOL) == 24);
