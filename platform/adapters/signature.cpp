#include "platform/adapters/signature.h"

#include <mbedtls/pk.h>

#include "platform/adapters/digest.h"
#include "platform/adapters/library_guard.h"

namespace vantrel {
namespace {

EFI_STATUS VerifyDigest(mbedtls_pk_context& key, Bytes public_key, const Sha256Digest& digest, Bytes signature) {
  // The parser only reads through the cursor, which it declares writable.
  auto* cursor = const_cast<uint8_t*>(public_key.data());
  if (mbedtls_pk_parse_subpubkey(&cursor, cursor + public_key.size(), &key) != 0) return EFI_INVALID_PARAMETER;
  const int error =
      mbedtls_pk_verify(&key, MBEDTLS_MD_SHA256, digest.data(), digest.size(), signature.data(), signature.size());
  return error == 0 ? EFI_SUCCESS : EFI_SECURITY_VIOLATION;
}

}  // namespace

EFI_STATUS VerifySignature(Bytes public_key, Bytes message, Bytes signature) {
  const Sha256Digest digest = Sha256(message);
  const LibraryGuard guard;
  mbedtls_pk_context key = {};
  mbedtls_pk_init(&key);
  const EFI_STATUS status = VerifyDigest(key, public_key, digest, signature);
  mbedtls_pk_free(&key);
  return status;
}

}  // namespace vantrel
