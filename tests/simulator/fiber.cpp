#include "tests/simulator/fiber.h"

#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

#include "tests/simulator/heap.h"

// Saves the callee-saved registers and the stack pointer to `*from` and goes on from `to`. `argument` is the first
// argument of a function that starts there. Unlike swapcontext, it makes no system call and ASan does not intercept it.
extern "C" void SwitchStack(void* argument, void** from, void* to);
asm(R"(
  .pushsection .text
  .type SwitchStack, @function
SwitchStack:
  .irp name, rbp, rbx, r12, r13, r14, r15
  push %\name
  .endr
  mov %rsp, (%rsi)
  mov %rdx, %rsp
  .irp name, r15, r14, r13, r12, rbx, rbp
  pop %\name
  .endr
  ret
  .popsection
)");

namespace vantrel::sim {
namespace {

// Far more than firmware has, since the sanitizers inflate every frame. DeepestStack tells what was needed.
constexpr size_t kStackSize = size_t{2} << 20;
constexpr size_t kGuardSize = size_t{64} << 10;

// What SwitchStack finds on a stack that has not run yet.
struct FirstFrame {
  uint64_t registers[6];
  void (*entry)(Fiber*);
  uint64_t return_address;
};

#if __has_feature(address_sanitizer)
void StartSwitch(void** fake_stack, const void* stack, size_t size) {
  __sanitizer_start_switch_fiber(fake_stack, stack, size);
}

void FinishSwitch(void* fake_stack, const void** old_stack, size_t* old_size) {
  __sanitizer_finish_switch_fiber(fake_stack, old_stack, old_size);
}

// What the frames of an abandoned stack own is lost on purpose. LSan takes it as reachable through this copy.
void ExcuseFrames(const void* frames, size_t size) {
  void* copy = std::malloc(size);
  std::memcpy(copy, frames, size);
  __lsan_ignore_object(copy);
}
#else
void StartSwitch(void**, const void*, size_t) {}
void FinishSwitch(void*, const void**, size_t*) {}
void ExcuseFrames(const void*, size_t) {}
#endif

uint8_t* MapStack() {
  void* area = mmap(nullptr, kGuardSize + kStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED || mprotect(area, kGuardSize, PROT_NONE) != 0) std::abort();
  return static_cast<uint8_t*>(area) + kGuardSize;
}

}  // namespace

Fiber::~Fiber() {
  Abandon();
  if (stack_) munmap(stack_ - kGuardSize, kGuardSize + kStackSize);
}

void Fiber::Begin(std::function<void()> body) {
  Abandon();
  if (!stack_) stack_ = MapStack();
  body_ = std::move(body);
  active_ = true;
  own_pointer_ = new (stack_ + kStackSize - sizeof(FirstFrame)) FirstFrame{.entry = Enter};
}

void Fiber::Resume() {
  const FirmwareScope firmware;
  void* fake_stack = nullptr;
  StartSwitch(&fake_stack, stack_, kStackSize);
  SwitchStack(this, &caller_pointer_, own_pointer_);
  FinishSwitch(fake_stack, nullptr, nullptr);
}

void Fiber::Yield() {
  const HostScope host;
  void* fake_stack = nullptr;
  StartSwitch(active_ ? &fake_stack : nullptr, caller_stack_, caller_stack_size_);
  SwitchStack(this, &own_pointer_, caller_pointer_);
  FinishSwitch(fake_stack, &caller_stack_, &caller_stack_size_);
}

void Fiber::Abandon() {
  if (!own_pointer_) return;
  const auto used = static_cast<size_t>(stack_ + kStackSize - static_cast<uint8_t*>(own_pointer_));
  ASAN_UNPOISON_MEMORY_REGION(own_pointer_, used);
  if (active_) ExcuseFrames(own_pointer_, used);
  own_pointer_ = nullptr;
  active_ = false;
  body_ = nullptr;
}

// A fresh mapping is all zero, so the lowest byte that is not marks the deepest frame.
[[clang::no_sanitize("address")]] size_t Fiber::DeepestStack() const {
  if (!stack_) return 0;
  size_t untouched = 0;
  while (untouched < kStackSize && stack_[untouched] == 0) ++untouched;
  return kStackSize - untouched;
}

void Fiber::Enter(Fiber* fiber) {
  FinishSwitch(nullptr, &fiber->caller_stack_, &fiber->caller_stack_size_);
  fiber->body_();
  fiber->active_ = false;
  fiber->Yield();
  std::abort();
}

}  // namespace vantrel::sim
