#include "gui/runtime/clock.h"

#include <algorithm>

#include "platform/firmware.h"
#include "platform/hardware.h"

namespace vantrel::gui {
namespace {

constexpr uint64_t kMicrosecondsPerMillisecond = 1000;

uint64_t MeasureMillisecond() {
  const uint64_t start = hardware::ReadTimeStamp();
  BootServices().Stall(kMicrosecondsPerMillisecond);
  return std::max<uint64_t>(hardware::ReadTimeStamp() - start, 1);
}

}  // namespace

Clock::Clock() : ticks_per_millisecond_(MeasureMillisecond()) {}

uint64_t Clock::Milliseconds() const { return hardware::ReadTimeStamp() / ticks_per_millisecond_; }

uint64_t Clock::Microseconds() const {
  // In two parts, so that the product stays within 64 bits.
  const uint64_t ticks = hardware::ReadTimeStamp();
  return ticks / ticks_per_millisecond_ * kMicrosecondsPerMillisecond +
         ticks % ticks_per_millisecond_ * kMicrosecondsPerMillisecond / ticks_per_millisecond_;
}

}  // namespace vantrel::gui
