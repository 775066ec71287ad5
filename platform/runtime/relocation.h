// The relocation table that every image carries as plain data, and the linker's names for it. An image applies it to
// itself at its start; a runtime driver applies it again when the operating system moves it.
#pragma once

#include <cstdint>
#include <span>

namespace vantrel {

enum class RelocationType : uint64_t { kNone = 0, kRelative = 8 };

// An entry of the ELF relocation table.
struct Relocation {
  uint64_t offset;
  RelocationType type;
  uint64_t addend;
};
static_assert(sizeof(Relocation) == 24);

}  // namespace vantrel

// Defined by the linker. Being hidden, they are addressed relative to the code, which works before relocation.
#pragma GCC visibility push(hidden)
extern "C" {
extern uint8_t image_base[];
extern const vantrel::Relocation relocations_begin[], relocations_end[];
}
#pragma GCC visibility pop

namespace vantrel {

inline std::span<const Relocation> ImageRelocations() { return {+relocations_begin, +relocations_end}; }

}  // namespace vantrel
