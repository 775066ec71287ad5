#pragma once

#include <cstdint>

namespace vantrel::update {

// A number that differs from one second to the next, for query identifiers and magic numbers. It is no secret.
uint32_t ClockNonce();

}  // namespace vantrel::update
