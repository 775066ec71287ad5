#pragma once

#include "platform/uefi/base.h"

inline constexpr EFI_GUID EFI_GLOBAL_VARIABLE = MakeGuid("8BE4DF61-93CA-11D2-AA0D-00E098032B8C");

inline constexpr uint32_t EFI_VARIABLE_NON_VOLATILE = 0x01;
inline constexpr uint32_t EFI_VARIABLE_BOOTSERVICE_ACCESS = 0x02;
inline constexpr uint32_t EFI_VARIABLE_RUNTIME_ACCESS = 0x04;
inline constexpr uint32_t EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS = 0x20;
inline constexpr uint32_t EFI_VARIABLE_APPEND_WRITE = 0x40;

enum EFI_RESET_TYPE : uint32_t { EfiResetCold, EfiResetWarm, EfiResetShutdown, EfiResetPlatformSpecific };

struct EFI_TIME_CAPABILITIES {
  uint32_t Resolution;
  uint32_t Accuracy;
  bool SetsToZero;
};
static_assert(sizeof(EFI_TIME_CAPABILITIES) == 12);

struct EFI_CAPSULE_HEADER {
  EFI_GUID CapsuleGuid;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t CapsuleImageSize;
};
static_assert(sizeof(EFI_CAPSULE_HEADER) == 28);

struct EFI_RUNTIME_SERVICES {
  EFI_TABLE_HEADER Hdr;

  EFI_STATUS(EFIAPI* GetTime)(EFI_TIME* time, EFI_TIME_CAPABILITIES* capabilities);
  EFI_STATUS(EFIAPI* SetTime)(const EFI_TIME* time);
  EFI_STATUS(EFIAPI* GetWakeupTime)(bool* enabled, bool* pending, EFI_TIME* time);
  EFI_STATUS(EFIAPI* SetWakeupTime)(bool enable, const EFI_TIME* time);

  void* SetVirtualAddressMap;
  EFI_STATUS(EFIAPI* ConvertPointer)(size_t debug_disposition, void** address);

  EFI_STATUS(EFIAPI* GetVariable)
  (const char16_t* name, const EFI_GUID* guid, uint32_t* attributes, size_t* size, void* data);
  EFI_STATUS(EFIAPI* GetNextVariableName)(size_t* name_size, char16_t* name, EFI_GUID* guid);
  EFI_STATUS(EFIAPI* SetVariable)
  (const char16_t* name, const EFI_GUID* guid, uint32_t attributes, size_t size, const void* data);

  EFI_STATUS(EFIAPI* GetNextHighMonotonicCount)(uint32_t* count);
  void(EFIAPI* ResetSystem)(EFI_RESET_TYPE type, EFI_STATUS status, size_t data_size, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  EFI_STATUS(EFIAPI* QueryVariableInfo)
  (uint32_t attributes, uint64_t* capacity, uint64_t* remaining, uint64_t* largest);
};
static_assert(sizeof(EFI_RUNTIME_SERVICES) == 136);
static_assert(offsetof(EFI_RUNTIME_SERVICES, GetVariable) == 72);
