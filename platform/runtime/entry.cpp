// Where every image starts: it relocates itself, runs the constructors and calls the function named in its build rule.

#include <span>

#include "platform/adapters/library_guard.h"
#include "platform/uefi/system_table.h"

namespace {

enum class RelocationType : uint64_t { kNone = 0, kRelative = 8 };

// An entry of the ELF relocation table, which the image carries as plain data.
struct Relocation {
  uint64_t offset;
  RelocationType type;
  uint64_t addend;
};
static_assert(sizeof(Relocation) == 24);

using Constructor = void (*)();

}  // namespace

// Defined by the linker. Being hidden, they are addressed relative to the code, which works before relocation.
#pragma GCC visibility push(hidden)
extern "C" {
extern uint8_t image_base[];
extern const Relocation relocations_begin[], relocations_end[];
extern const Constructor constructors_begin[], constructors_end[];
EFI_STATUS EFIAPI ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
}
#pragma GCC visibility pop

namespace {

bool Relocate() {
  for (const Relocation& relocation : std::span(+relocations_begin, +relocations_end)) {
    if (relocation.type == RelocationType::kNone) continue;
    if (relocation.type != RelocationType::kRelative) return false;
    *reinterpret_cast<uint8_t**>(image_base + relocation.offset) = image_base + relocation.addend;
  }
  return true;
}

// Our own code has no constructors at namespace scope; these are the libraries' probes for processor features.
void RunConstructors() {
  const vantrel::LibraryGuard guard;
  for (const Constructor constructor : std::span(+constructors_begin, +constructors_end)) constructor();
}

}  // namespace

extern "C" EFI_STATUS EFIAPI ImageEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table) {
  if (!Relocate()) return EFI_LOAD_ERROR;
  // The compiler must not read an address from the data before it has been relocated.
  asm volatile("" : : : "memory");
  RunConstructors();
  return ImageMain(image, system_table);
}
