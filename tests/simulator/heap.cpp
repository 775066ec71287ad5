#include "tests/simulator/heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_HAS_ASAN 1
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace vantrel::sim {
namespace {

constexpr int kRubbish = 0xAF;

// A dropped block is not freed at once: a test that fills a container of its own from firmware code still owns it.
// Large ones go when they add up to this much, so that a sweep of power cuts stays small.
constexpr size_t kDroppedBudget = size_t{256} << 20;
constexpr size_t kReclaimedSize = 1024;

// Thread-local so that a test's helper thread, such as a loopback server, is never taken for firmware.
thread_local Side current_side = Side::kTest;
thread_local bool keeps_ledger = false;
thread_local int pauses = 0;

// Keeps the ledger's own nodes out of `operator new` and `operator delete`.
template <typename T>
struct MallocAllocator {
  using value_type = T;

  MallocAllocator() = default;
  template <typename U>
  explicit MallocAllocator(const MallocAllocator<U>&) {}

  // NOLINTNEXTLINE(readability-identifier-naming,bugprone-sizeof-expression)
  T* allocate(size_t count) { return static_cast<T*>(std::malloc(count * sizeof(T))); }
  void deallocate(T* block, size_t) { std::free(block); }  // NOLINT(readability-identifier-naming)
  bool operator==(const MallocAllocator&) const = default;
};

struct Block {
  BlockKind kind;
  size_t size;
};

using Blocks =
    std::unordered_map<void*, Block, std::hash<void*>, std::equal_to<>, MallocAllocator<std::pair<void* const, Block>>>;

// The blocks freed during a pause, some of which the ledger may hold.
thread_local std::vector<void*, MallocAllocator<void*>> freed_in_pause;

void* New(size_t size) {
  void* block = std::malloc(size);
  if (block && current_side == Side::kFirmware && pauses == 0) Heap::Get().Record(BlockKind::kNew, block, size);
  return block;
}

void* NewOrThrow(size_t size) {
  void* block = New(size);
  if (!block) throw std::bad_alloc();
  return block;
}

void* NewOrNull(size_t size) {
  if (size > Heap::kLargestBlock) return nullptr;
  if (keeps_ledger && current_side != Side::kSimulator && Heap::Get().allocation_fault().Strikes()) return nullptr;
  return New(size);
}

void Delete(void* block) {
  if (block && keeps_ledger) {
    if (pauses > 0) {
      freed_in_pause.push_back(block);
    } else {
      Heap::Get().Forget(block);
    }
  }
  std::free(block);
}

}  // namespace

std::vector<const void*> AllocationStack(const void* block) {
  std::vector<const void*> stack;
#ifdef VANTREL_HAS_ASAN
  constexpr size_t kSkipped = 2;  // malloc and New: the allocator's own frames.
  void* frames[16];
  int thread = 0;
  const size_t count = __asan_get_alloc_stack(const_cast<void*>(block), frames, std::size(frames), &thread);  // NOLINT
  for (size_t index = std::min(kSkipped, count); index < count; ++index) stack.push_back(frames[index]);
#else
  (void)block;
#endif
  return stack;
}

std::string Symbolize(const std::vector<const void*>& stack) {
  std::string text;
#ifdef VANTREL_HAS_ASAN
  for (const void* frame : stack) {
    char line[512];
    // A return address points past its call.
    __sanitizer_symbolize_pc(const_cast<char*>(static_cast<const char*>(frame)) - 1, "  %f %L", line,  // NOLINT
                             sizeof line);
    text += line;
    text += '\n';
  }
#else
  (void)stack;
#endif
  return text;
}

Side CurrentSide() { return current_side; }

Side SwitchSide(Side side) { return std::exchange(current_side, side); }

struct Heap::Ledger {
  Blocks live;
  Blocks dropped;  // Being listed here also keeps them reachable for LSan.
  size_t dropped_bytes = 0;
};

Heap::Heap() : ledger_(new (std::malloc(sizeof(Ledger))) Ledger) { keeps_ledger = true; }

Heap& Heap::Get() {
  static Heap heap;  // Has no destructor to run, so `operator delete` can use it until the process ends.
  return heap;
}

void* Heap::Allocate(BlockKind kind, size_t size) {
  if (size > kLargestBlock || (size >= kLargeSize && allocation_fault_.Strikes())) return nullptr;
  void* block = kind == BlockKind::kPages ? std::aligned_alloc(kPageSize, size) : std::malloc(size);
  if (!block) return nullptr;
  std::memset(block, kRubbish, size);
  Record(kind, block, size);
  return block;
}

bool Heap::Free(BlockKind kind, void* block) {
  const auto is_in = [&](const Blocks& blocks) {
    const auto found = blocks.find(block);
    return found != blocks.end() && found->second.kind == kind;
  };
  if (!is_in(ledger_->live) && !is_in(ledger_->dropped)) return false;
  // At once even in a pause: the services still record what they hand out, and may hand this block out again.
  Forget(block);
  std::free(block);
  return true;
}

void Heap::Record(BlockKind kind, void* block, size_t size) {
  ledger_->live[block] = {kind, size};
  bytes_ += size;
  peak_bytes_ = std::max(peak_bytes_, bytes_);
  if (kind != BlockKind::kNew) ++service_blocks_;
}

std::vector<Heap::LiveBlock> Heap::LiveBlocks() const {
  std::vector<LiveBlock> blocks;
  for (const auto& [address, block] : ledger_->live) blocks.push_back({address, block.size});
  return blocks;
}

void Heap::Forget(void* block) {
  if (const auto live = ledger_->live.extract(block)) {
    bytes_ -= live.mapped().size;
    if (live.mapped().kind != BlockKind::kNew) --service_blocks_;
  } else if (const auto dropped = ledger_->dropped.extract(block)) {
    if (dropped.mapped().size >= kReclaimedSize) ledger_->dropped_bytes -= dropped.mapped().size;
  }
}

void Heap::Pause() { ++pauses; }

void Heap::Resume() {
  if (--pauses > 0) return;
  // A block freed in the pause may have been allocated again since: by `operator new`, unrecorded, so the old record is
  // gone either way; or by the services, which recorded it anew.
  for (void* block : freed_in_pause) {
    const auto live = ledger_->live.find(block);
    if (live == ledger_->live.end() || live->second.kind == BlockKind::kNew) Forget(block);
  }
  freed_in_pause.clear();
}

void Heap::Reclaim() {
  std::erase_if(ledger_->dropped, [](const auto& entry) {
    if (entry.second.size < kReclaimedSize) return false;
    std::free(entry.first);
    return true;
  });
  ledger_->dropped_bytes = 0;
}

void Heap::Drop() {
  if (ledger_->dropped_bytes > kDroppedBudget) Reclaim();
  for (const auto& [address, block] : ledger_->live) {
    if (block.size >= kReclaimedSize) ledger_->dropped_bytes += block.size;
  }
  ledger_->dropped.merge(ledger_->live);
  Disown();
}

void Heap::Disown() {
  ledger_->live.clear();
  bytes_ = peak_bytes_ = service_blocks_ = 0;
}

}  // namespace vantrel::sim

void* operator new(size_t size) { return vantrel::sim::NewOrThrow(size); }
void* operator new[](size_t size) { return vantrel::sim::NewOrThrow(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return vantrel::sim::NewOrNull(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return vantrel::sim::NewOrNull(size); }
void operator delete(void* block) noexcept { vantrel::sim::Delete(block); }
void operator delete[](void* block) noexcept { vantrel::sim::Delete(block); }
void operator delete(void* block, size_t) noexcept { vantrel::sim::Delete(block); }
void operator delete[](void* block, size_t) noexcept { vantrel::sim::Delete(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { vantrel::sim::Delete(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { vantrel::sim::Delete(block); }
