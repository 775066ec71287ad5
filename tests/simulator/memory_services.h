#pragma once

#include "platform/uefi/boot_services.h"

namespace vantrel::sim {

// Fills the slots for pool, pages and the helpers that work on memory. Heap keeps the account.
void ServeMemory(EFI_BOOT_SERVICES& services);

}  // namespace vantrel::sim
