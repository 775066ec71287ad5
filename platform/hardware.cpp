#include "platform/hardware.h"

#include "platform/protocol.h"

namespace vantrel::hardware {
namespace {

using Self = HARDWARE_ACCESS_PROTOCOL::Self;

template <typename T>
T In(uint16_t port) {
  T value;
  asm volatile("in %1, %0" : "=a"(value) : "d"(port));
  return value;
}

template <typename T>
void Out(uint16_t port, uint32_t value) {
  asm volatile("out %0, %1" : : "a"(static_cast<T>(value)), "d"(port));
}

template <typename T>
volatile T& At(uint64_t address) {
  return *reinterpret_cast<volatile T*>(address);
}

uint32_t EFIAPI NativeReadPort(Self*, uint16_t port, size_t width) {
  switch (width) {
    case 1: return In<uint8_t>(port);
    case 2: return In<uint16_t>(port);
    default: return In<uint32_t>(port);
  }
}

void EFIAPI NativeWritePort(Self*, uint16_t port, size_t width, uint32_t value) {
  switch (width) {
    case 1: return Out<uint8_t>(port, value);
    case 2: return Out<uint16_t>(port, value);
    default: return Out<uint32_t>(port, value);
  }
}

uint64_t EFIAPI NativeReadMemory(Self*, uint64_t address, size_t width) {
  switch (width) {
    case 1: return At<uint8_t>(address);
    case 2: return At<uint16_t>(address);
    case 4: return At<uint32_t>(address);
    default: return At<uint64_t>(address);
  }
}

void EFIAPI NativeWriteMemory(Self*, uint64_t address, size_t width, uint64_t value) {
  switch (width) {
    case 1: At<uint8_t>(address) = static_cast<uint8_t>(value); break;
    case 2: At<uint16_t>(address) = static_cast<uint16_t>(value); break;
    case 4: At<uint32_t>(address) = static_cast<uint32_t>(value); break;
    default: At<uint64_t>(address) = value; break;
  }
}

uint64_t EFIAPI NativeReadMsr(Self*, uint32_t index) {
  uint32_t low;
  uint32_t high;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

void EFIAPI NativeWriteMsr(Self*, uint32_t index, uint64_t value) {
  asm volatile("wrmsr"
               :
               : "c"(index), "a"(static_cast<uint32_t>(value)), "d"(static_cast<uint32_t>(value >> 32))
               : "memory");
}

void EFIAPI NativeCpuid(Self*, uint32_t leaf, uint32_t subleaf, CPUID_RESULT* result) {
  asm volatile("cpuid"
               : "=a"(result->Eax), "=b"(result->Ebx), "=c"(result->Ecx), "=d"(result->Edx)
               : "a"(leaf), "c"(subleaf));
}

uint64_t EFIAPI NativeReadTimeStamp(Self*) { return __builtin_ia32_rdtsc(); }

void EFIAPI NativeHalt(Self*) { asm volatile("cli; hlt"); }

bool EFIAPI NativeReadRandom(Self* self, uint64_t* value) {
  constexpr uint32_t kRdrandBit = 1U << 30;
  // The instruction may run dry for a moment; a few tries are what the processor's maker advises.
  constexpr int kTries = 10;
  CPUID_RESULT features{};
  NativeCpuid(self, 1, 0, &features);
  if (!(features.Ecx & kRdrandBit)) return false;
  for (int i = 0; i < kTries; ++i) {
    bool ready = false;
    asm volatile("rdrand %0; setc %1" : "=r"(*value), "=qm"(ready) : : "cc");
    if (ready) return true;
  }
  return false;
}

constexpr HARDWARE_ACCESS_PROTOCOL kNative = {NativeReadPort, NativeWritePort, NativeReadMemory, NativeWriteMemory,
                                              NativeReadMsr,  NativeWriteMsr,  NativeCpuid,      NativeReadTimeStamp,
                                              NativeHalt,     NativeReadRandom};

const HARDWARE_ACCESS_PROTOCOL* current = &kNative;

}  // namespace

const HARDWARE_ACCESS_PROTOCOL& Native() { return kNative; }
const HARDWARE_ACCESS_PROTOCOL& Current() { return *current; }

void Select() {
  const auto* board = LocateProtocol<HARDWARE_ACCESS_PROTOCOL>();
  current = board ? board : &kNative;
}

uint64_t ReadMsr(uint32_t index) { return current->ReadMsr(current, index); }
void WriteMsr(uint32_t index, uint64_t value) { current->WriteMsr(current, index, value); }

CPUID_RESULT Cpuid(uint32_t leaf, uint32_t subleaf) {
  CPUID_RESULT result{};
  current->Cpuid(current, leaf, subleaf, &result);
  return result;
}

uint64_t ReadTimeStamp() { return current->ReadTimeStamp(current); }

std::optional<uint64_t> ReadRandom() {
  uint64_t value = 0;
  return current->ReadRandom && current->ReadRandom(current, &value) ? std::optional(value) : std::nullopt;
}

void Halt() {
  // A non-maskable interrupt ends a halt.
  for (;;) current->Halt(current);
}

}  // namespace vantrel::hardware
