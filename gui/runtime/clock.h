#pragma once

#include <cstdint>

namespace vantrel::gui {

// Time since the processor's reset, from its time-stamp counter.
class CClock {
 public:
  // Stalls for a few milliseconds to learn the counter's rate.
  CClock();

  uint64_t Milliseconds() const;
  uint64_t Microseconds() const;

 private:
  uint64_t ticks_per_millisecond_;
};

}  // namespace vantrel::gui
