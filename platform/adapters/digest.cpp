/*
 * Computes digests and derives keys with Mbed TLS. The two digests set up a context, feed it the
 * data in guarded pieces and then read the result, so interrupts are let through between pieces.
 * The key derivation runs under a single guard instead.
 */
#include "platform/adapters/digest.h"

#include <mbedtls/md.h>
#include <mbedtls/md5.h>
#include <mbedtls/pkcs5.h>
#include <mbedtls/sha256.h>

#include "platform/adapters/pieces.h"

namespace vantrel {

// The library's software digests cannot fail: their results are for hardware back ends.

Md5Digest Md5(Bytes data) {
  mbedtls_md5_context context = {};
  {
    // This guard ends with the block; held any longer, it would keep interrupts masked across all
    // the pieces.
    const LibraryGuard guard;
    mbedtls_md5_init(&context);
    mbedtls_md5_starts_ret(&context);
  }
  ForEachGuardedPiece(data, [&](Bytes piece) { mbedtls_md5_update_ret(&context, piece.data(), piece.size()); });

  Md5Digest digest = {};
  const LibraryGuard guard;
  mbedtls_md5_finish_ret(&context, digest.data());
  mbedtls_md5_free(&context);
  return digest;
}

Sha256Digest Sha256(Bytes data) {
  mbedtls_sha256_context context = {};
  {
    const LibraryGuard guard;
    mbedtls_sha256_init(&context);
    mbedtls_sha256_starts_ret(&context, /*is224=*/0);
  }
  ForEachGuardedPiece(data, [&](Bytes piece) { mbedtls_sha256_update_ret(&context, piece.data(), piece.size()); });

  Sha256Digest digest = {};
  const LibraryGuard guard;
  mbedtls_sha256_finish_ret(&context, digest.data());
  mbedtls_sha256_free(&context);
  return digest;
}

EFI_STATUS Pbkdf2HmacSha256(Bytes password, Bytes salt, uint32_t iterations, MutableBytes key) {
  // The library takes the key length as 32 bits, so a longer key would be cut by the cast below.
  if (iterations == 0 || key.size() > UINT32_MAX) return EFI_INVALID_PARAMETER;
  const LibraryGuard guard;
  mbedtls_md_context_t context = {};
  // Initialised before setup, so that the free below is valid even when setup fails.
  mbedtls_md_init(&context);
  int error = mbedtls_md_setup(&context, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), /*hmac=*/1);
  if (error == 0) {
    error = mbedtls_pkcs5_pbkdf2_hmac(&context, password.data(), password.size(), salt.data(), salt.size(), iterations,
                                      static_cast<uint32_t>(key.size()), key.data());
  }
  mbedtls_md_free(&context);
  return error == 0 ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

}  // namespace vantrel
