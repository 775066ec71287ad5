// What a board tells about its processor, its memory and its sensors.
#pragma once

#include "platform/uefi/base.h"

struct PROCESSOR_CLOCK_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("3B9D6E21-84A7-4C50-9F13-6E0A52C7D84B");

  uint32_t ProcessorMhz;
  uint32_t BaseClockTenthsOfMhz;
  uint32_t RatioThousandths;
  uint32_t MemoryMhz;
  uint32_t MemoryMegabytes;
};
static_assert(sizeof(PROCESSOR_CLOCK_INFO_PROTOCOL) == 20);

struct PROCESSOR_NAME_RECORD {
  uint8_t Reserved[16];
  const char* Name;
};
static_assert(offsetof(PROCESSOR_NAME_RECORD, Name) == 16);

struct PROCESSOR_NAME_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("A54C07F8-1D3E-4B96-8C2A-F7195E60B3D4");

  EFI_STATUS(EFIAPI* GetRecord)(PROCESSOR_NAME_PROTOCOL* self, size_t processor, const PROCESSOR_NAME_RECORD** record);
};

struct MEMORY_MODULE_RECORD {
  char16_t Maker[52];
  uint64_t Megabytes;
  uint64_t Mhz;
};
static_assert(offsetof(MEMORY_MODULE_RECORD, Megabytes) == 104 && sizeof(MEMORY_MODULE_RECORD) == 120);

struct MEMORY_INFO_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("E2F8193C-6B05-47DA-A3C1-0D84B7265F9E");

  EFI_STATUS(EFIAPI* GetModule)(uint8_t slot, MEMORY_MODULE_RECORD* module);
};

// The overclocking profiles that the memory modules carry.
struct MEMORY_PROFILE_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("7C61D0A4-F952-4E38-B7D6-42A9E1083C5F");
  static constexpr uint8_t kNoProfile = 0xFF;

  // Bit 0 for the first profile, bit 1 for the second.
  uint8_t(EFIAPI* GetSupport)();
  // Profiles are counted among those that are supported; one past the last selects none.
  uint8_t(EFIAPI* GetCurrent)();
  EFI_STATUS(EFIAPI* Select)(uint8_t index);
  const char16_t*(EFIAPI* GetName)();
};
static_assert(sizeof(MEMORY_PROFILE_PROTOCOL) == 32);

// A sensor is known by the string id of its prompt. One that is missing reads 0.
struct HARDWARE_MONITOR_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("59E3B7C2-0A4D-41F6-85B8-C36F92D1A70E");
  using Read = int32_t(EFIAPI*)(HARDWARE_MONITOR_PROTOCOL* self, uint16_t sensor);

  Read TenthsOfDegrees;
  Read Millivolts;
  Read FanRpm;
};
static_assert(sizeof(HARDWARE_MONITOR_PROTOCOL) == 24);

// Each rail has one, under a GUID of its own.
struct VOLTAGE_READING_PROTOCOL {
  EFI_STATUS(EFIAPI* Read)(uint64_t* millivolts);
};

struct CHIPSET_LINK_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("C08A45D7-3E69-4D12-96F4-8B5D27E0C1A3");
  static constexpr uint8_t kNoBridge = 0xFF;

  // Which of the processor's bridges leads to the chipset.
  uint8_t BridgeIndex;
};

struct BOARD_REGISTER_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("1F72C9E5-B8D0-4A47-8E63-D94A06B5F328");
  using Self = BOARD_REGISTER_PROTOCOL;

  void* Reserved0;
  EFI_STATUS(EFIAPI* Read)(Self* self, uint16_t index, uint8_t* value);
  void* Reserved2[2];
  EFI_STATUS(EFIAPI* CheckReady)(Self* self, uint64_t* value);
};
static_assert(offsetof(BOARD_REGISTER_PROTOCOL, CheckReady) == 32);
