#pragma once

#include <cstdint>

namespace vantrel::update {

// For query identifiers, source ports and magic numbers, which a neighbour on the network must not guess: from the
// platform's random number protocol, else from the processor's random instruction, else a hash of the time-stamp
// counter and the clock, which at least is not the clock alone.
uint32_t UnpredictableNumber();

}  // namespace vantrel::update
