#pragma once

#include "platform/uefi/base.h"
#include "platform/uefi/device_path.h"

enum EFI_ALLOCATE_TYPE : uint32_t { AllocateAnyPages, AllocateMaxAddress, AllocateAddress };

enum EFI_MEMORY_TYPE : uint32_t {
  EfiReservedMemoryType,
  EfiLoaderCode,
  EfiLoaderData,
  EfiBootServicesCode,
  EfiBootServicesData,
  EfiRuntimeServicesCode,
  EfiRuntimeServicesData,
  EfiConventionalMemory,
  EfiUnusableMemory,
  EfiACPIReclaimMemory,
  EfiACPIMemoryNVS,
  EfiMemoryMappedIO,
};

inline constexpr size_t EFI_PAGE_SIZE = 4096;

struct EFI_MEMORY_DESCRIPTOR {
  EFI_MEMORY_TYPE Type;
  EFI_PHYSICAL_ADDRESS PhysicalStart;
  uint64_t VirtualStart;
  uint64_t NumberOfPages;
  uint64_t Attribute;
};
static_assert(sizeof(EFI_MEMORY_DESCRIPTOR) == 40);

inline constexpr uint32_t EVT_TIMER = 0x80000000;
inline constexpr uint32_t EVT_NOTIFY_WAIT = 0x100;
inline constexpr uint32_t EVT_NOTIFY_SIGNAL = 0x200;
inline constexpr uint32_t EVT_SIGNAL_EXIT_BOOT_SERVICES = 0x201;
inline constexpr uint32_t EVT_SIGNAL_VIRTUAL_ADDRESS_CHANGE = 0x60000202;

// Attributes of a memory range, as the memory map and the memory attributes table give them.
inline constexpr uint64_t EFI_MEMORY_XP = 0x4000;
inline constexpr uint64_t EFI_MEMORY_RO = 0x20000;

inline constexpr EFI_GUID EFI_EVENT_GROUP_READY_TO_BOOT = MakeGuid("7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B");

using EFI_EVENT_NOTIFY = void(EFIAPI*)(EFI_EVENT event, void* context);

enum EFI_TIMER_DELAY : uint32_t { TimerCancel, TimerPeriodic, TimerRelative };
enum EFI_INTERFACE_TYPE : uint32_t { EFI_NATIVE_INTERFACE };
enum EFI_LOCATE_SEARCH_TYPE : uint32_t { AllHandles, ByRegisterNotify, ByProtocol };

inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_HANDLE_PROTOCOL = 0x01;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_GET_PROTOCOL = 0x02;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_TEST_PROTOCOL = 0x04;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER = 0x08;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_BY_DRIVER = 0x10;
inline constexpr uint32_t EFI_OPEN_PROTOCOL_EXCLUSIVE = 0x20;

struct EFI_OPEN_PROTOCOL_INFORMATION_ENTRY {
  EFI_HANDLE AgentHandle;
  EFI_HANDLE ControllerHandle;
  uint32_t Attributes;
  uint32_t OpenCount;
};
static_assert(sizeof(EFI_OPEN_PROTOCOL_INFORMATION_ENTRY) == 24);

struct EFI_BOOT_SERVICES {
  EFI_TABLE_HEADER Hdr;

  EFI_TPL(EFIAPI* RaiseTPL)(EFI_TPL level);
  void(EFIAPI* RestoreTPL)(EFI_TPL level);

  EFI_STATUS(EFIAPI* AllocatePages)
  (EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE type, size_t pages, EFI_PHYSICAL_ADDRESS* address);
  EFI_STATUS(EFIAPI* FreePages)(EFI_PHYSICAL_ADDRESS address, size_t pages);
  EFI_STATUS(EFIAPI* GetMemoryMap)
  (size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key, size_t* descriptor_size, uint32_t* version);
  EFI_STATUS(EFIAPI* AllocatePool)(EFI_MEMORY_TYPE type, size_t size, void** buffer);
  EFI_STATUS(EFIAPI* FreePool)(void* buffer);

  EFI_STATUS(EFIAPI* CreateEvent)
  (uint32_t type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context, EFI_EVENT* event);
  EFI_STATUS(EFIAPI* SetTimer)(EFI_EVENT event, EFI_TIMER_DELAY type, uint64_t hundred_nanoseconds);
  EFI_STATUS(EFIAPI* WaitForEvent)(size_t count, EFI_EVENT* events, size_t* index);
  EFI_STATUS(EFIAPI* SignalEvent)(EFI_EVENT event);
  EFI_STATUS(EFIAPI* CloseEvent)(EFI_EVENT event);
  EFI_STATUS(EFIAPI* CheckEvent)(EFI_EVENT event);

  EFI_STATUS(EFIAPI* InstallProtocolInterface)
  (EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type, void* interface);
  EFI_STATUS(EFIAPI* ReinstallProtocolInterface)
  (EFI_HANDLE handle, const EFI_GUID* guid, void* old_interface, void* interface);
  EFI_STATUS(EFIAPI* UninstallProtocolInterface)(EFI_HANDLE handle, const EFI_GUID* guid, void* interface);
  EFI_STATUS(EFIAPI* HandleProtocol)(EFI_HANDLE handle, const EFI_GUID* guid, void** interface);
  void* Reserved;
  EFI_STATUS(EFIAPI* RegisterProtocolNotify)(const EFI_GUID* guid, EFI_EVENT event, void** registration);
  EFI_STATUS(EFIAPI* LocateHandle)
  (EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration, size_t* size, EFI_HANDLE* handles);
  EFI_STATUS(EFIAPI* LocateDevicePath)(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path, EFI_HANDLE* device);
  EFI_STATUS(EFIAPI* InstallConfigurationTable)(const EFI_GUID* guid, void* table);

  EFI_STATUS(EFIAPI* LoadImage)
  (bool boot_policy, EFI_HANDLE parent, const EFI_DEVICE_PATH_PROTOCOL* path, const void* source, size_t size,
   EFI_HANDLE* image);
  EFI_STATUS(EFIAPI* StartImage)(EFI_HANDLE image, size_t* exit_data_size, char16_t** exit_data);
  EFI_STATUS(EFIAPI* Exit)(EFI_HANDLE image, EFI_STATUS status, size_t exit_data_size, char16_t* exit_data);
  EFI_STATUS(EFIAPI* UnloadImage)(EFI_HANDLE image);
  EFI_STATUS(EFIAPI* ExitBootServices)(EFI_HANDLE image, size_t map_key);

  EFI_STATUS(EFIAPI* GetNextMonotonicCount)(uint64_t* count);
  EFI_STATUS(EFIAPI* Stall)(size_t microseconds);
  EFI_STATUS(EFIAPI* SetWatchdogTimer)(size_t seconds, uint64_t code, size_t data_size, const char16_t* data);

  EFI_STATUS(EFIAPI* ConnectController)
  (EFI_HANDLE controller, EFI_HANDLE* drivers, const EFI_DEVICE_PATH_PROTOCOL* remaining, bool recursive);
  EFI_STATUS(EFIAPI* DisconnectController)(EFI_HANDLE controller, EFI_HANDLE driver, EFI_HANDLE child);

  EFI_STATUS(EFIAPI* OpenProtocol)
  (EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent, EFI_HANDLE controller,
   uint32_t attributes);
  EFI_STATUS(EFIAPI* CloseProtocol)(EFI_HANDLE handle, const EFI_GUID* guid, EFI_HANDLE agent, EFI_HANDLE controller);
  EFI_STATUS(EFIAPI* OpenProtocolInformation)
  (EFI_HANDLE handle, const EFI_GUID* guid, EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count);

  EFI_STATUS(EFIAPI* ProtocolsPerHandle)(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count);
  EFI_STATUS(EFIAPI* LocateHandleBuffer)
  (EFI_LOCATE_SEARCH_TYPE how, const EFI_GUID* guid, void* registration, size_t* count, EFI_HANDLE** handles);
  EFI_STATUS(EFIAPI* LocateProtocol)(const EFI_GUID* guid, void* registration, void** interface);
  EFI_STATUS(EFIAPI* InstallMultipleProtocolInterfaces)(EFI_HANDLE* handle, ...);
  EFI_STATUS(EFIAPI* UninstallMultipleProtocolInterfaces)(EFI_HANDLE handle, ...);

  EFI_STATUS(EFIAPI* CalculateCrc32)(const void* data, size_t size, uint32_t* crc);

  void(EFIAPI* CopyMem)(void* destination, const void* source, size_t size);
  void(EFIAPI* SetMem)(void* buffer, size_t size, uint8_t value);
  EFI_STATUS(EFIAPI* CreateEventEx)
  (uint32_t type, EFI_TPL level, EFI_EVENT_NOTIFY notify, void* context, const EFI_GUID* group, EFI_EVENT* event);
};
static_assert(sizeof(EFI_BOOT_SERVICES) == 376);
static_assert(offsetof(EFI_BOOT_SERVICES, HandleProtocol) == 152);
static_assert(offsetof(EFI_BOOT_SERVICES, LocateProtocol) == 320);
