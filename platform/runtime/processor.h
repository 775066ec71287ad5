#pragma once

#include <cstdint>

// The processor state that the runtime itself depends on. It bypasses the hardware interface on purpose: a board's
// stand-in for the hardware cannot answer for the processor that runs this code.
namespace vantrel::runtime {

inline uint64_t ReadFlags() {
  uint64_t flags = 0;
  asm volatile("pushfq; popq %0" : "=r"(flags) : : "memory");
  return flags;
}

inline bool InterruptsEnabledIn(uint64_t flags) {
  constexpr uint64_t kInterruptFlag = 1U << 9;
  return (flags & kInterruptFlag) != 0;
}

inline void MaskInterrupts() { asm volatile("cli" : : : "memory"); }
inline void UnmaskInterrupts() { asm volatile("sti" : : : "memory"); }

inline constexpr uint32_t kFsBaseMsr = 0xC0000100;

inline uint64_t ReadFsBase() {
  uint32_t low = 0;
  uint32_t high = 0;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(kFsBaseMsr));
  return uint64_t{high} << 32 | low;
}

inline void WriteFsBase(uint64_t base) {
  asm volatile("wrmsr"
               :
               : "c"(kFsBaseMsr), "a"(static_cast<uint32_t>(base)), "d"(static_cast<uint32_t>(base >> 32))
               : "memory");
}

}  // namespace vantrel::runtime
