#pragma once

#include "platform/bytes.h"
#include "platform/uefi/base.h"

namespace vantrel {

// Checks a signature over the SHA-256 of `message`, as `openssl dgst -sha256 -sign` makes it: PKCS #1 v1.5 for an RSA
// key, DER for an ECDSA key. `public_key` is a DER SubjectPublicKeyInfo. Returns EFI_SUCCESS, EFI_SECURITY_VIOLATION,
// or EFI_INVALID_PARAMETER when the key cannot be read.
[[nodiscard]] EFI_STATUS VerifySignature(Bytes public_key, Bytes message, Bytes signature);

}  // namespace vantrel
