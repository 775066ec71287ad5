#pragma once

#include "platform/device_path.h"

namespace vantrel::boot {

// For a device whose image could not be loaded. Succeeds when it is healthy afterwards, so that another try is in
// order.
EFI_STATUS RepairBootDeviceHealth(const DevicePath& path);

// Whether some driver that reports health has to do with the handle.
bool HasDriverHealthManager(EFI_HANDLE handle);

// Whether the handle turns up among those who opened the agent's protocols, those who opened theirs, and so on.
bool IsUnderAgent(EFI_HANDLE agent, EFI_HANDLE handle);

}  // namespace vantrel::boot
