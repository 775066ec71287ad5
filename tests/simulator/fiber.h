#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace vantrel::sim {

// A function that runs on a stack of its own and can be paused, continued or given up. It can be used again.
class Fiber {
 public:
  Fiber() = default;
  ~Fiber();
  Fiber(const Fiber&) = delete;
  Fiber& operator=(const Fiber&) = delete;

  // Makes `body` the next thing that Resume runs.
  void Begin(std::function<void()> body);
  // Runs the body until it calls Yield or returns.
  void Resume();
  // From inside the body: lets Resume return.
  void Yield();
  // Gives up a paused body. No destructor on its stack runs.
  void Abandon();

  // Whether a body has begun and has not returned.
  bool active() const { return active_; }
  // The most stack that any body has used.
  size_t DeepestStack() const;

 private:
  [[noreturn]] static void Enter(Fiber* fiber);

  std::function<void()> body_;
  bool active_ = false;
  uint8_t* stack_ = nullptr;
  void* own_pointer_ = nullptr;
  void* caller_pointer_ = nullptr;
  const void* caller_stack_ = nullptr;
  size_t caller_stack_size_ = 0;
};

}  // namespace vantrel::sim
