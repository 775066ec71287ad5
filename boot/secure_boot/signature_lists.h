// Reads the secure-boot key variables. The operating system can write them, so no length in them is trusted.
#pragma once

#include <span>

#include "platform/adapters/digest.h"
#include "platform/result.h"

namespace vantrel::boot {

// As the forms number them.
enum class KeyState : uint8_t { kAbsent, kPresent, kDefault, kDefaultAndMore, kKnownCertificate };

// EFI_SECURITY_VIOLATION unless the bytes begin with a list and each whole list is sound. A cut one ends the count.
Result<size_t> CountSignatureListEntries(Bytes lists);

// Of a key variable that exists. `default_lists` is empty when it has no default.
KeyState ClassifyKey(Bytes lists, Bytes default_lists, std::span<const Sha256Digest> known_certificates);

}  // namespace vantrel::boot
