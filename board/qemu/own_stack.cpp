#include "board/qemu/own_stack.h"

#include "platform/firmware.h"

namespace vantrel::board {

void RunOnOwnStack(OwnStackBody body, const void* argument) {
  EFI_PHYSICAL_ADDRESS base = 0;
  const EFI_STATUS status =
      BootServices().AllocatePages(AllocateAnyPages, EfiBootServicesData, kOwnStackBytes / EFI_PAGE_SIZE, &base);
  if (EFI_ERROR(status)) {
    body(argument, 0);
    __builtin_unreachable();
  }
  auto* words = reinterpret_cast<uint64_t*>(base);
  for (size_t index = 0; index < kOwnStackBytes / sizeof(uint64_t); ++index) words[index] = kOwnStackPaint;
  // The top of a page is 16-byte aligned, as a call wants it; nothing returns here, so no frame is kept.
  const uint64_t top = base + kOwnStackBytes;
  asm volatile(
      "mov %[top], %%rsp\n\t"
      "xor %%ebp, %%ebp\n\t"
      "call *%[body]\n\t"
      "ud2"
      :
      : [top] "r"(top), [body] "r"(body), "D"(argument), "S"(base)
      : "memory");
  __builtin_unreachable();
}

}  // namespace vantrel::board
