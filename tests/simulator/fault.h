#pragma once

#include <cstddef>

namespace vantrel::sim {

// Counts the operations of one kind, and picks one of them to go wrong.
class Fault {
 public:
  // Strikes the n-th operation from now, once; 1 is the next one.
  void Arm(size_t n) { first_ = last_ = count_ + n; }
  // Strikes the n-th operation from now and all that follow it.
  void ArmFrom(size_t n) {
    first_ = count_ + n;
    last_ = ~size_t{0};
  }
  void Disarm() { first_ = last_ = 0; }

  // Whether the armed operation was reached: a sweep over n ends when it no longer is.
  bool struck() const { return first_ != 0 && count_ >= first_; }
  size_t count() const { return count_; }

  // Counts one operation and tells whether it is to go wrong.
  bool Strikes() {
    ++count_;
    return count_ >= first_ && count_ <= last_;
  }

 private:
  size_t count_ = 0;
  size_t first_ = 0;
  size_t last_ = 0;
};

}  // namespace vantrel::sim
