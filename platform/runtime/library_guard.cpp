#include "platform/adapters/library_guard.h"

#include <cstddef>

#include "platform/runtime/processor.h"

namespace vantrel {
namespace {

// What compiled code expects to find at FS.
struct ThreadBlock {
  ThreadBlock* self;
  uint64_t unused[4];
  uint64_t stack_canary;
  uint8_t c_library_state[208];  // musl keeps errno here.
};
static_assert(offsetof(ThreadBlock, stack_canary) == 0x28);

constinit ThreadBlock thread_block = {.self = &thread_block};

// The time-stamp counter is the only entropy that every processor has. The low byte stays zero so that a runaway string
// copy cannot reproduce the canary.
uint64_t NewCanary() {
  constexpr uint64_t kSpreadBits = 0x9E3779B97F4A7C15;
  return (__builtin_ia32_rdtsc() * kSpreadBits | 1) << 8;
}

}  // namespace

LibraryGuard::LibraryGuard() : saved_flags_(runtime::ReadFlags()), saved_fs_base_(runtime::ReadFsBase()) {
  runtime::MaskInterrupts();
  if (thread_block.stack_canary == 0) thread_block.stack_canary = NewCanary();
  runtime::WriteFsBase(reinterpret_cast<uintptr_t>(&thread_block));
}

LibraryGuard::~LibraryGuard() {
  runtime::WriteFsBase(saved_fs_base_);
  if (runtime::InterruptsEnabledIn(saved_flags_)) runtime::UnmaskInterrupts();
}

}  // namespace vantrel
