#pragma once

#include <string_view>

#include "platform/bytes.h"
#include "platform/result.h"
#include "platform/uefi/network.h"

namespace vantrel::update {

// A recursive query for the host's address. EFI_INVALID_PARAMETER for an empty or overlong label or name.
Result<ByteVector> BuildDnsQuery(uint16_t id, std::string_view host);

// The first address in the reply. EFI_PROTOCOL_ERROR when it is no sound reply to this query, EFI_NOT_FOUND when it
// has no address.
Result<EFI_IPv4_ADDRESS> ParseDnsReply(Bytes query, Bytes reply);

}  // namespace vantrel::update
