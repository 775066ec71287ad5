#pragma once

#include <cstdint>
#include <functional>

namespace vantrel::update {

// How far the body of a response has come, in bytes.
struct TransferProgress {
  unsigned Percent() const { return total ? static_cast<unsigned>(received * 100 / total) : 0; }

  uint64_t total = 0;
  uint64_t received = 0;
};

// Called from the receive loop, at the caller's priority, whenever the percentage has changed.
using ProgressCallback = std::function<void(unsigned percent)>;

}  // namespace vantrel::update
