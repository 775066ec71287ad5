// Where every image starts: it relocates itself, runs the constructors and calls the function named in its build rule.

#include <span>

#include "platform/adapters/library_guard.h"
#include "platform/runtime/relocation.h"
#include "platform/uefi/system_table.h"

namespace {

using Constructor = void (*)();

}  // namespace

// Defined by the linker, hidden as the relocations are.
#pragma GCC visibility push(hidden)
extern "C" {
extern const Constructor constructors_begin[], constructors_end[];
EFI_STATUS EFIAPI ImageMain(EFI_HANDLE image, EFI_SYSTEM_TABLE* system_table);
}
#pragma GCC visibility pop

namespace {

using vantrel::Relocation;
using vantrel::RelocationType;

bool Relocate() {
  for (const Relocation& relocation : vantrel::ImageRelocations()) {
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
