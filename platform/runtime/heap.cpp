// operator new and malloc, over the firmware's pool.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/runtime/processor.h"
#include "platform/runtime/stop.h"

namespace vantrel::runtime {
namespace {

// Stands just before each block. The pool aligns to 8 bytes only, and does not tell realloc how large a block is.
struct BlockHeader {
  void* pool_memory;
  size_t size;
};

// The pool services raise and restore the task priority, which unmasks interrupts. That is harmless during the call, as
// a routine that makes calls keeps nothing in its red zone, but a LibraryGuard needs them masked again afterwards.
class KeepInterruptsMasked {
 public:
  KeepInterruptsMasked() = default;
  KeepInterruptsMasked(const KeepInterruptsMasked&) = delete;
  KeepInterruptsMasked& operator=(const KeepInterruptsMasked&) = delete;
  ~KeepInterruptsMasked() {
    if (!InterruptsEnabledIn(flags_)) MaskInterrupts();
  }

 private:
  uint64_t flags_ = ReadFlags();
};

BlockHeader& HeaderOf(void* block) { return static_cast<BlockHeader*>(block)[-1]; }

void* Allocate(size_t size, size_t alignment = alignof(std::max_align_t)) {
  size_t padded_size = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment, &padded_size)) return nullptr;

  const KeepInterruptsMasked keep_masked;
  void* pool_memory = nullptr;
  if (BootServices().AllocatePool(EfiBootServicesData, padded_size, &pool_memory) != EFI_SUCCESS) return nullptr;
  uint8_t* block = static_cast<uint8_t*>(pool_memory) + sizeof(BlockHeader);
  block += -reinterpret_cast<uintptr_t>(block) & (alignment - 1);
  HeaderOf(block) = {pool_memory, size};
  return block;
}

void* OrStop(void* block) {
  if (block == nullptr) StopOutOfMemory();
  return block;
}

void Free(void* block) {
  if (block == nullptr) return;
  const KeepInterruptsMasked keep_masked;
  IgnoreStatus(BootServices().FreePool(HeaderOf(block).pool_memory),
               "memory that the pool will not take back is lost to it either way");
}

}  // namespace
}  // namespace vantrel::runtime

using vantrel::runtime::Allocate;
using vantrel::runtime::Free;
using vantrel::runtime::HeaderOf;
using vantrel::runtime::OrStop;

extern "C" {

void* malloc(size_t size) noexcept { return Allocate(size); }
void free(void* block) noexcept { Free(block); }

void* calloc(size_t count, size_t item_size) noexcept {
  size_t size = 0;
  if (__builtin_mul_overflow(count, item_size, &size)) return nullptr;
  void* block = Allocate(size);
  return block != nullptr ? memset(block, 0, size) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  void* moved = Allocate(size);
  if (moved == nullptr || block == nullptr) return moved;
  memcpy(moved, block, std::min(size, HeaderOf(block).size));
  Free(block);
  return moved;
}

}  // extern "C"

void* operator new(size_t size) { return OrStop(Allocate(size)); }
void* operator new[](size_t size) { return OrStop(Allocate(size)); }
void* operator new(size_t size, std::align_val_t alignment) { return OrStop(Allocate(size, size_t(alignment))); }
void* operator new[](size_t size, std::align_val_t alignment) { return OrStop(Allocate(size, size_t(alignment))); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
void operator delete(void* block, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Free(block); }
