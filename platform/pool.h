// Pool memory that changes hands between firmware and us. Our own allocations use new, containers and Buffer.
#pragma once

#include <memory>

#include "platform/bytes.h"
#include "platform/firmware.h"
#include "platform/result.h"
#include "platform/text.h"

namespace vantrel {

struct PoolDeleter {
  void operator()(void* memory) const {
    IgnoreStatus(BootServices().FreePool(memory), "memory that the pool will not take back is lost to it either way");
  }
};

template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

// Takes over a text that a protocol allocated for us; empty for null.
Text TakePoolText(char16_t* text);

// A copy for another driver to free; null when memory is short.
void* CopyToPool(Bytes bytes, EFI_MEMORY_TYPE type = EfiBootServicesData);
char16_t* CopyTextToPool(const Text& text);

}  // namespace vantrel
