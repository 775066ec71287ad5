#pragma once

#include "platform/uefi/base.h"

struct CPUID_RESULT {
  uint32_t Eax;
  uint32_t Ebx;
  uint32_t Ecx;
  uint32_t Edx;
};

// A board may install this, before the driver starts, to answer in place of the processor's instructions. Widths are
// in bytes. It is called at any task priority.
struct HARDWARE_ACCESS_PROTOCOL {
  static constexpr EFI_GUID kGuid = MakeGuid("6C1F5B0E-2D47-4A83-9E35-B7A40C92D16F");
  using Self = const HARDWARE_ACCESS_PROTOCOL;

  uint32_t(EFIAPI* ReadPort)(Self* self, uint16_t port, size_t width);
  void(EFIAPI* WritePort)(Self* self, uint16_t port, size_t width, uint32_t value);
  uint64_t(EFIAPI* ReadMemory)(Self* self, uint64_t address, size_t width);
  void(EFIAPI* WriteMemory)(Self* self, uint64_t address, size_t width, uint64_t value);
  uint64_t(EFIAPI* ReadMsr)(Self* self, uint32_t index);
  void(EFIAPI* WriteMsr)(Self* self, uint32_t index, uint64_t value);
  void(EFIAPI* Cpuid)(Self* self, uint32_t leaf, uint32_t subleaf, CPUID_RESULT* result);
  uint64_t(EFIAPI* ReadTimeStamp)(Self* self);
  // Stops the processor for good.
  void(EFIAPI* Halt)(Self* self);
  // The processor's random number instruction: false when there is none, or it had nothing to give.
  bool(EFIAPI* ReadRandom)(Self* self, uint64_t* value);
};
static_assert(sizeof(HARDWARE_ACCESS_PROTOCOL) == 80);
