#include "gui/runtime/clock.h"

#include <algorithm>

#include "platform/firmware.h"
#include "platform/hardware.h"
#include "platform/result.h"

namespace vantrel::gui {
namespace {

constexpr uint64_t kMicrosecondsPerMillisecond = 1000;
// A stall can only last longer than asked: a system management interrupt, or the host of a virtual machine, may take
// the processor away in the middle of one. Taken for the rate, one such would slow every animation and timer many times
// over. The shortest of a few is the rate.
constexpr int kSamples = 5;

uint64_t MeasureMillisecond() {
  uint64_t shortest = UINT64_MAX;
  for (int i = 0; i < kSamples; ++i) {
    const uint64_t start = hardware::ReadTimeStamp();
    IgnoreStatus(BootServices().Stall(kMicrosecondsPerMillisecond),
                 "a stall of a millisecond has no failure to report");
    shortest = std::min(shortest, hardware::ReadTimeStamp() - start);
  }
  return std::max<uint64_t>(shortest, 1);
}

}  // namespace

CClock::CClock() : ticks_per_millisecond_(MeasureMillisecond()) {}

uint64_t CClock::Milliseconds() const { return hardware::ReadTimeStamp() / ticks_per_millisecond_; }

uint64_t CClock::Microseconds() const {
  // In two parts, so that the product stays within 64 bits.
  const uint64_t ticks = hardware::ReadTimeStamp();
  return ticks / ticks_per_millisecond_ * kMicrosecondsPerMillisecond +
         ticks % ticks_per_millisecond_ * kMicrosecondsPerMillisecond / ticks_per_millisecond_;
}

}  // namespace vantrel::gui
