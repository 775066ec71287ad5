/*
 * Implements the memory part of the boot services on top of Heap, which hands out the blocks and
 * keeps their account. ServeMemory puts the functions into the service table, and firmware code
 * reaches them only through it. Pool and pages are separate kinds of block, and both ways of
 * freeing meet in Release. The helpers for copying, filling and checksums never touch Heap.
 */
#include "tests/simulator/memory_services.h"

#include <zlib.h>

#include <cstring>

#include "tests/simulator/service.h"

namespace vantrel::sim {
namespace {

// Heap looks for the block under its kind, so pages given to FreePool are refused just like an
// unknown address. That fails the test through Complain, and the caller still gets a status.
EFI_STATUS Release(BlockKind kind, void* block) {
  CheckPriority("freeing memory", TPL_NOTIFY);
  if (Heap::Get().Free(kind, block)) return EFI_SUCCESS;
  Complain("memory was freed that is not allocated, or was allocated in another way");
  return EFI_INVALID_PARAMETER;
}

EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE, size_t size, void** buffer) {
  CheckPriority("AllocatePool", TPL_NOTIFY);
  if (!buffer) return EFI_INVALID_PARAMETER;
  *buffer = Heap::Get().Allocate(BlockKind::kPool, size);
  // On failure the caller's pointer has already been overwritten with null.
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI FreePool(void* buffer) { return Release(BlockKind::kPool, buffer); }

// The host chooses the address, so a highest address is not kept to.
EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE how, EFI_MEMORY_TYPE, size_t pages, EFI_PHYSICAL_ADDRESS* address) {
  CheckPriority("AllocatePages", TPL_NOTIFY);
  if (!address || pages == 0) return EFI_INVALID_PARAMETER;
  // A fixed address cannot be promised when the host places the block.
  if (how == AllocateAddress) return EFI_NOT_FOUND;
  // Dividing the limit avoids an overflow in the product below: with pages of 4096 bytes, 2^52
  // pages would wrap to a size of 0.
  if (pages > Heap::kLargestBlock / EFI_PAGE_SIZE) return EFI_OUT_OF_RESOURCES;
  void* block = Heap::Get().Allocate(BlockKind::kPages, pages * EFI_PAGE_SIZE);
  if (!block) return EFI_OUT_OF_RESOURCES;
  *address = reinterpret_cast<uintptr_t>(block);
  return EFI_SUCCESS;
}

// The page count is not used, since Release finds the block by its start address.
EFI_STATUS EFIAPI FreePages(EFI_PHYSICAL_ADDRESS address, size_t) {
  return Release(BlockKind::kPages, reinterpret_cast<void*>(address));  // NOLINT(performance-no-int-to-ptr)
}

// One range of 2 GiB.
EFI_STATUS EFIAPI GetMemoryMap(size_t* size, EFI_MEMORY_DESCRIPTOR* map, size_t* key, size_t* descriptor_size,
                               uint32_t* version) {
  const EFI_MEMORY_DESCRIPTOR all{.Type = EfiConventionalMemory, .NumberOfPages = 2048 * kMiB / EFI_PAGE_SIZE};
  // These are filled before CopyOut, so a caller that only asks for the size gets them too.
  if (key) *key = 0;
  if (descriptor_size) *descriptor_size = sizeof(all);
  if (version) *version = 1;
  return CopyOut(BytesOf(all), size, map);
}

EFI_STATUS EFIAPI CalculateCrc32(const void* data, size_t size, uint32_t* crc) {
  if (!data || size == 0 || !crc) return EFI_INVALID_PARAMETER;
  *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), size));
  return EFI_SUCCESS;
}

// The service allows the two ranges to overlap, so this needs memmove and not memcpy.
void EFIAPI CopyMem(void* destination, const void* source, size_t size) { std::memmove(destination, source, size); }

void EFIAPI SetMem(void* buffer, size_t size, uint8_t value) { std::memset(buffer, value, size); }

}  // namespace

void ServeMemory(EFI_BOOT_SERVICES& services) {
  services.AllocatePool = AllocatePool;
  services.FreePool = FreePool;
  services.AllocatePages = AllocatePages;
  services.FreePages = FreePages;
  services.GetMemoryMap = GetMemoryMap;
  services.CalculateCrc32 = CalculateCrc32;
  services.CopyMem = CopyMem;
  services.SetMem = SetMem;
}

}  // namespace vantrel::sim
