#pragma once

#include "platform/variable.h"

namespace vantrel::engine {
struct Engine;
}

namespace vantrel::app {

// One byte of a variable's working copy, for as long as that is not rebuilt. One that is not there reads as 0.
class WorkingByte {
 public:
  WorkingByte(engine::Engine& engine, const Variable& variable, size_t offset);

  uint8_t Get() const { return byte_ ? *byte_ : 0; }
  void Set(uint8_t value) const {
    if (byte_) *byte_ = value;
  }

 private:
  uint8_t* byte_ = nullptr;
};

}  // namespace vantrel::app
