#pragma once

#include <span>

#include "platform/buffer.h"
#include "platform/uefi/base.h"

namespace vantrel::engine {

// Whether the handle's device path leads through USB.
bool IsUsbDevice(EFI_HANDLE device);

// The groups of the default legacy order, in the order that they have in the current one; as they are when not all
// find a place. Fails when the two differ in size or the default one is damaged. `devices` is indexed like the BBS
// table.
Result<Buffer> ReorderDefaultLegacyDevOrder(Bytes defaults, Bytes current, std::span<const EFI_HANDLE> devices);

}  // namespace vantrel::engine
