// Ports, physical memory and processor registers. Nothing else in the driver touches them directly.
#pragma once

#include <optional>

#include "platform/protocols/hardware_access.h"

namespace vantrel::hardware {

// The real instructions.
const HARDWARE_ACCESS_PROTOCOL& Native();

// What the functions below go through: the board's protocol where it installed one, else Native().
const HARDWARE_ACCESS_PROTOCOL& Current();

// Looks for the board's protocol. InitFirmware does; an image that installs the protocol itself calls it again.
void Select();

template <typename T>
T ReadPort(uint16_t port) {
  return static_cast<T>(Current().ReadPort(&Current(), port, sizeof(T)));
}

template <typename T>
void WritePort(uint16_t port, T value) {
  Current().WritePort(&Current(), port, sizeof(T), value);
}

template <typename T>
T ReadMemory(uint64_t address) {
  return static_cast<T>(Current().ReadMemory(&Current(), address, sizeof(T)));
}

template <typename T>
void WriteMemory(uint64_t address, T value) {
  Current().WriteMemory(&Current(), address, sizeof(T), value);
}

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);
CPUID_RESULT Cpuid(uint32_t leaf, uint32_t subleaf = 0);
uint64_t ReadTimeStamp();
std::optional<uint64_t> ReadRandom();
[[noreturn]] void Halt();

}  // namespace vantrel::hardware
