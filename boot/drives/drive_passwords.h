// The password commands of one drive. Drives get every password in capitals.
#pragma once

#include "platform/protocols/hdd_security.h"
#include "platform/text.h"

namespace vantrel::boot {

// EFI_ACCESS_DENIED when the drive refuses. The record remembers a password that it accepts.
EFI_STATUS UnlockHdd(TextView text, IDE_SECURITY_DEVICE& drive, HddPasswordKind kind);

// An empty text removes the password, by means of the remembered one. EFI_ACCESS_DENIED when the drive refuses.
EFI_STATUS ChangeHddPassword(TextView text, const IDE_SECURITY_DEVICE& drive, HddPasswordKind kind);

}  // namespace vantrel::boot
