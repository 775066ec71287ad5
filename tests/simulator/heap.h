#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/simulator/fault.h"

namespace vantrel::sim {

// Whose code is running. Firmware, simulator and test share one `operator new`, and only firmware's use of it is pool.
enum class Side { kTest, kFirmware, kSimulator };

Side CurrentSide();
// Returns the side that ran until now.
Side SwitchSide(Side side);

template <Side kSide>
class SideScope {
 public:
  SideScope() : previous_(SwitchSide(kSide)) {}
  ~SideScope() { SwitchSide(previous_); }
  SideScope(const SideScope&) = delete;
  SideScope& operator=(const SideScope&) = delete;

 private:
  Side previous_;
};

// Around the body of a simulated service: what it allocates is not pool.
using HostScope = SideScope<Side::kSimulator>;
// Around a call into firmware code: what it allocates is pool.
using FirmwareScope = SideScope<Side::kFirmware>;

// Where `block` was allocated, innermost caller first, from the address sanitizer's record; empty in a build without
// it.
std::vector<const void*> AllocationStack(const void* block);
// One frame a line.
std::string Symbolize(const std::vector<const void*>& stack);

// How a block was obtained, which is also how it must be given back.
enum class BlockKind { kNew, kPool, kPages };

// The account of the firmware's memory. Each block is a block of the host's allocator, so ASan guards it.
// There is one for the process, because a block can outlive the machine that it was allocated on.
class Heap {
 public:
  // A request to the boot services of at least this size counts as sized by input.
  static constexpr size_t kLargeSize = 4096;
  // No single request above this size succeeds.
  static constexpr size_t kLargestBlock = size_t{1} << 30;
  static constexpr size_t kPageSize = 4096;

  static Heap& Get();

  // Bytes in use, whichever way they were obtained.
  size_t bytes() const { return bytes_; }
  size_t peak_bytes() const { return peak_bytes_; }
  void ResetPeak() { peak_bytes_ = bytes_; }
  // Blocks from AllocatePool and AllocatePages.
  size_t service_blocks() const { return service_blocks_; }

  struct LiveBlock {
    const void* address;
    size_t size;
  };
  // The blocks in use, so that a test can tell what grew.
  std::vector<LiveBlock> LiveBlocks() const;

  // Covers every `new (std::nothrow)` and every large AllocatePool and AllocatePages.
  Fault& allocation_fault() { return allocation_fault_; }

  // For the boot services. The block is filled with rubbish, as real pool is. Null on failure.
  void* Allocate(BlockKind kind, size_t size);
  // False when `block` is no live block of that kind.
  bool Free(BlockKind kind, void* block);

  // For `operator new` and `operator delete`.
  void Record(BlockKind kind, void* block, size_t size);
  void Forget(void* block);

  // While paused, `operator new` on this thread records nothing and `operator delete` only notes the block, which
  // Resume forgets: a benchmark then times the firmware and not the account. What is allocated meanwhile is never
  // counted. Pauses nest.
  void Pause();
  void Resume();

  // The power is gone: the blocks in use are no longer counted and are not leaks.
  void Drop();
  // The firmware has finished: the blocks in use are no longer counted, and LSan reports those that nothing frees.
  void Disown();

 private:
  struct Ledger;

  Heap();
  void Reclaim();

  Ledger* ledger_;
  size_t bytes_ = 0;
  size_t peak_bytes_ = 0;
  size_t service_blocks_ = 0;
  Fault allocation_fault_;
};

}  // namespace vantrel::sim
