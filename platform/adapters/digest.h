#pragma once

#include <array>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/uefi/base.h"

namespace vantrel {

using Md5Digest = std::array<uint8_t, 16>;
using Sha256Digest = std::array<uint8_t, 32>;

// MD5 is broken; it is here for the peers that demand it.
Md5Digest Md5(Bytes data);
Sha256Digest Sha256(Bytes data);

// Fills `key` by PBKDF2 with HMAC-SHA-256. The library does it in one go, with interrupts masked throughout, so
// keep the iterations to the tens of thousands.
[[nodiscard]] EFI_STATUS Pbkdf2HmacSha256(Bytes password, Bytes salt, uint32_t iterations, MutableBytes key);

}  // namespace vantrel
