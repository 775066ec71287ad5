#pragma once

#include <array>
#include <cstdint>

namespace vantrel {

using RandomBytes = std::array<uint8_t, 32>;

// From the platform's generator, mixed with the clocks. Without a generator the bytes still differ between machines
// and between calls, which is enough for a salt or an identifier, but not for a key.
RandomBytes MakeRandomBytes();

}  // namespace vantrel
