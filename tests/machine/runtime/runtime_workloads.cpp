#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/adapters/library_guard.h"
#include "platform/runtime/processor.h"
#include "tests/machine/runtime/workloads.h"

namespace vantrel {
namespace {

// Keeps the compiler from working out a result by itself.
template <typename T>
T Opaque(T value) {
  asm volatile("" : "+m"(value));
  return value;
}

bool InterruptsEnabled() { return runtime::InterruptsEnabledIn(runtime::ReadFlags()); }

bool GuardHolds() {
  const uint64_t firmware_fs_base = runtime::ReadFsBase();
  {
    const LibraryGuard guard;
    { const LibraryGuard nested; }
    if (InterruptsEnabled()) return false;
    void* block = Opaque(malloc(100));
    if (InterruptsEnabled()) return false;
    free(block);
    if (InterruptsEnabled() || runtime::ReadFsBase() == firmware_fs_base) return false;
  }
  return InterruptsEnabled() && runtime::ReadFsBase() == firmware_fs_base;
}

bool Allocates() {
  struct alignas(256) Aligned {};
  const auto aligned = std::make_unique<Aligned>();
  auto* text = static_cast<char*>(calloc(1, 5));
  std::memcpy(text, "kept", 4);
  text = Opaque(static_cast<char*>(realloc(Opaque(text), 5000)));
  const bool kept = std::strcmp(text, "kept") == 0 && reinterpret_cast<uintptr_t>(text) % 16 == 0;
  free(text);
  return kept && reinterpret_cast<uintptr_t>(Opaque(aligned.get())) % alignof(Aligned) == 0 &&
         Opaque(operator new(Opaque(size_t{1} << 40), std::nothrow)) == nullptr &&
         Opaque(malloc(Opaque(SIZE_MAX - 8))) == nullptr && Opaque(calloc(Opaque(SIZE_MAX / 2 + 2), 2)) == nullptr;
}

// Every size across the routines' thresholds, overlapping in both directions.
bool MovesMemory() {
  constexpr size_t kSource = 150;
  uint8_t bytes[450];
  const auto holds = [&](size_t start, size_t size, auto expected_inside) {
    for (size_t i = 0; i < sizeof(bytes); ++i) {
      if (bytes[i] != static_cast<uint8_t>(i - start < size ? expected_inside(i - start) : i)) return false;
    }
    return true;
  };
  for (size_t size = 0; size <= kSource; ++size) {
    for (const size_t target : {0, 87, 133, 149, 150, 151, 165, 214, 300}) {
      std::iota(std::begin(bytes), std::end(bytes), 0);
      std::memmove(Opaque(bytes + target), bytes + kSource, Opaque(size));
      if (!holds(target, size, [](size_t offset) { return kSource + offset; })) return false;
    }
    std::iota(std::begin(bytes), std::end(bytes), 0);
    std::memset(bytes + 3, 0x1A5, Opaque(size));
    if (!holds(3, size, [](size_t) { return 0xA5; })) return false;

    std::memcpy(bytes + 200, bytes + 3, Opaque(size));
    bytes[3 + size] = 0x01;
    bytes[200 + size] = 0xFE;
    if (std::memcmp(bytes + 3, bytes + 200, size) != 0 || std::memcmp(bytes + 3, bytes + 200, size + 9) >= 0)
      return false;
  }
  return true;
}

bool ContainersAgree() {
  constexpr int kCount = 211;  // A prime, so that the multiples below are a permutation.
  std::vector<int> vector;
  std::deque<int> deque;
  std::list<int> list;
  std::set<int> set;
  std::map<std::string, int> map;
  std::unordered_map<std::u16string, int> hashed;
  for (int i = 0; i < kCount; ++i) {
    const int value = i * Opaque(89) % kCount;
    vector.push_back(value);
    deque.push_front(value);
    list.push_back(value);
    set.insert(value);
    map["a key too long to be stored inline " + std::to_string(1000 + value)] = value;
    hashed[std::u16string(value, u'a')] = value;
  }
  std::ranges::sort(vector);
  std::ranges::stable_sort(deque);
  list.sort();
  const auto second = [](const auto& entry) { return entry.second; };
  const bool sorted = std::ranges::equal(vector, set) && std::ranges::equal(deque, set) &&
                      std::ranges::equal(list, set) && std::ranges::equal(map, set, {}, second);
  std::erase_if(set, [](int value) { return value % 2 != 0; });

  const auto shared = std::make_shared<std::variant<int, std::string>>("text");
  const std::function<size_t()> length = [shared] { return std::get<std::string>(*shared).size(); };
  return sorted && set.size() == kCount / 2 + 1 && hashed.at(u"aaa") == 3 && length() == 4 && shared.use_count() == 2;
}

bool Calculates() {
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-4; };
  for (int step = 1; step <= 200; ++step) {
    const double x = Opaque(step + 0.25);
    const auto f = static_cast<float>(x);
    const bool right = std::floor(x) == step && std::ceil(f) == step + 1.0F && std::round(x) == step &&
                       std::lround(f) == step && std::fmod(x, 1) == 0.25 && near(std::exp(std::log(x)), x) &&
                       near(std::pow(std::cbrt(x), Opaque(3.0)), x) && near(std::pow(f, Opaque(0.5F)), std::sqrt(x)) &&
                       near(std::hypot(std::sin(x), std::cos(x)), 1) && near(std::exp2(std::log2(x)), x) &&
                       near(std::atan2(x, x), std::numbers::pi / 4) && near(std::tan(std::atan(x)), x);
    if (!right) return false;
  }
  return true;
}

constexpr Workload kWorkloads[] = {
    {"guard", GuardHolds},           {"heap", Allocates},   {"memory", MovesMemory},
    {"containers", ContainersAgree}, {"maths", Calculates},
};

}  // namespace

std::span<const Workload> RuntimeWorkloads() { return kWorkloads; }

}  // namespace vantrel
