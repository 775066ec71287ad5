// Random keys, clicks, drags and wheel steps over every page, from a seed that the test prints.
//
// VANTREL_SEED repeats a run and VANTREL_EVENTS sets its length; a long run by hand, from build/host:
//   VANTREL_EVENTS=1000000 nice ./app_test --gtest_filter='RandomInput.*'
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "boot/options/boot_option.h"
#include "engine/defaults/setup_actions.h"
#include "engine/values/order.h"
#include "platform/byte_writer.h"
#include "platform/result.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

constexpr size_t kShortRun = 400;
constexpr size_t kEventsPerProgressLine = 10'000;
// However much an event sets going, the loop must be back waiting for input within this much virtual time. The
// slowest that a user can start is the online update's search over a network that never answers.
constexpr uint64_t kMostMsPerEvent = 120'000;
constexpr size_t kEventsPerScreenCheck = 50;
// Each visit of setup starts with what the last one left: edited texts and a changed clock are longer or shorter. A
// leak grows over many visits, and soon passes this.
constexpr size_t kEventsPerVisit = 200;
constexpr size_t kPoolSlack = 16 * kKiB;
// Setup holds each stored setting variable several times over: as stored, as edited, and in each set of defaults
// built from them. A variable that a visit stores, such as the user's own defaults, is therefore rightly in the pool
// of every later visit, this many times its size.
constexpr size_t kCopiesOfStoredVariables = 4;
constexpr size_t kShortestPauseMs = 40;
constexpr size_t kLongestPauseMs = 600;

uint64_t FromEnvironment(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 0) : otherwise;
}

class RandomInput : public SetupTest {
 protected:
  RandomInput() {
    for (const uint16_t number : {1, 2}) AddBootOption(number);
    machine().variables().Set(engine::kBootOrder, ElementBytes(engine::Order{1, 2}));
    machine().AddDisk(sim::Bus::kUsb).files().Put(u"notes.txt", "x");
  }

  // Leaves setup without a reset, whatever was saved; the boot options fail, and so setup opens again on its first
  // page.
  void ReenterSetup() {
    machine().Call([&] {
      IgnoreStatus(engine::DiscardChanges(driver().engine, false), "the random input may leave nothing to discard");
      driver().engine.state.reset_needed = false;
      session().Leave();
    });
    ASSERT_TRUE(machine().RunUntil([&] { return !IsInSetup(); }));
    ASSERT_TRUE(machine().RunUntil([&] { return IsInSetup(); }));
    Settle(kSlideMs);
  }

  void ExpectNoLeak() {
    ASSERT_NO_FATAL_FAILURE(ReenterSetup());
    ASSERT_LE(machine().heap().bytes(), pool_ + kPoolSlack + kCopiesOfStoredVariables * StoredGrowth())
        << "the pool grows from one visit of setup to the next; where it grew:\n"
        << GrowthByOrigin();
  }

  std::map<std::u16string, size_t> StoredSizes() {
    std::map<std::u16string, size_t> sizes;
    for (const auto& entry : machine().variables().entries()) sizes[entry.name] += entry.data.size();
    return sizes;
  }

  // How much more the variables hold than at the start of the second visit.
  size_t StoredGrowth() {
    size_t growth = 0;
    for (const auto& [name, size] : StoredSizes()) {
      const auto before = stored_.find(name);
      growth += size - std::min(size, before == stored_.end() ? 0 : before->second);
    }
    return growth;
  }

  // The pool in use, by where each block was made.
  using Origins = std::map<std::vector<const void*>, std::pair<size_t, size_t>>;  // Bytes and blocks.
  Origins PoolByOrigin() {
    Origins origins;
    for (const sim::Heap::LiveBlock& block : machine().heap().LiveBlocks()) {
      auto& [bytes, blocks] = origins[sim::AllocationStack(block.address)];
      bytes += block.size;
      ++blocks;
    }
    return origins;
  }

  // Where the pool grew since the second visit began, largest first; beyond the first few it is noise.
  static constexpr size_t kOriginsShown = 12;
  std::string GrowthByOrigin() {
    std::multimap<ptrdiff_t, std::string, std::greater<>> largest;
    for (const auto& [stack, count] : PoolByOrigin()) {
      const auto before = baseline_.find(stack);
      const ptrdiff_t bytes = static_cast<ptrdiff_t>(count.first) -
                              static_cast<ptrdiff_t>(before == baseline_.end() ? 0 : before->second.first);
      const ptrdiff_t blocks = static_cast<ptrdiff_t>(count.second) -
                               static_cast<ptrdiff_t>(before == baseline_.end() ? 0 : before->second.second);
      if (bytes > 0) {
        largest.emplace(bytes, std::to_string(bytes) + " bytes more in " + std::to_string(blocks) +
                                   " blocks more, made at\n" + sim::Symbolize(stack));
      }
    }
    std::string text;
    size_t shown = 0;
    for (auto& [bytes, line] : largest) {
      if (++shown > kOriginsShown) break;
      text += line + "\n";
    }
    return text;
  }

  // A save resets, and what it stored would steer the next run: each start is from the same variables.
  void StartAfresh() {
    sim::VariableStore& store = machine().variables();
    for (const auto& entry : std::vector(store.entries())) store.Set({entry.name.c_str(), entry.guid}, {});
    for (const auto& entry : initial_) store.Set({entry.name.c_str(), entry.guid, entry.attributes}, entry.data);
    EnterSetup(Pick(2) == 0 ? SetupMode::kEasy : SetupMode::kAdvanced);
    ++starts_;
    // The first visit fills what lasts from one visit to the next.
    ReenterSetup();
    pool_ = machine().heap().bytes();
    baseline_ = PoolByOrigin();
    stored_ = StoredSizes();
  }

  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
  Point AnyPoint() {
    const sim::Display::Mode screen = machine().display().size();
    return {static_cast<int>(Pick(screen.width)), static_cast<int>(Pick(screen.height))};
  }
  // Mostly something that shows a text, since that is where there is something to hit.
  Point Target() {
    const std::vector<std::string> texts = Texts();
    if (texts.empty() || Pick(4) == 0) return AnyPoint();
    const gui::CView* view = Find(texts[Pick(texts.size())]);
    return view ? view->GetBounds().Center() : AnyPoint();
  }
  void Report(Point position, PointerCode code) { board().Find<board::PointerInput>()->Report(position, code); }

  void OneEvent() {
    static constexpr uint16_t kScans[] = {SCAN_UP,   SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT,  SCAN_PAGE_UP, SCAN_PAGE_DOWN,
                                          SCAN_HOME, SCAN_END,  SCAN_ESC,  SCAN_DELETE, SCAN_F1,      SCAN_F2,
                                          SCAN_F3,   SCAN_F4,   SCAN_F5,   SCAN_F6,     SCAN_F7,      SCAN_F8,
                                          SCAN_F9,   SCAN_F10,  SCAN_F11,  SCAN_F12};
    static constexpr char16_t kCharacters[] = u"\r\r\r\t +-0123456789abcxyz.\\";
    static constexpr uint32_t kShifts[] = {0, 0, 0, EFI_LEFT_SHIFT_PRESSED, EFI_LEFT_CONTROL_PRESSED};
    const uint32_t shift = kShifts[Pick(std::size(kShifts))];
    switch (Pick(10)) {
      case 0:
      case 1:
      case 2: machine().Press({kScans[Pick(std::size(kScans))], shift}); break;
      case 3:
      case 4: machine().Press({kCharacters[Pick(std::size(kCharacters) - 1)], shift}); break;
      case 5:
      case 6:
      case 7: {
        const Point at = Target();
        for (const PointerCode code : {PointerCode::kNone, PointerCode::kLeftButton, PointerCode::kNone}) {
          Report(at, code);
        }
        break;
      }
      case 8: {
        const Point at = Target();
        Report(at, PointerCode::kLeftButton);
        const Point to = AnyPoint();
        for (size_t steps = 1 + Pick(6), step = 1; step <= steps; ++step) {
          const auto part = [&](int from, int until) {
            return from + (until - from) * static_cast<int>(step) / static_cast<int>(steps);
          };
          Report({part(at.x, to.x), part(at.y, to.y)}, PointerCode::kLeftButton);
        }
        Report(to, PointerCode::kNone);
        break;
      }
      default: {
        Report(Target(), PointerCode::kNone);
        const PointerCode direction = Pick(2) == 0 ? PointerCode::kWheelUp : PointerCode::kWheelDown;
        for (size_t steps = 1 + Pick(3); steps > 0; --steps)
          board().Find<board::PointerInput>()->ReportWheel(direction);
      }
    }
  }

  // Whether the driver has taken all input and is waiting for more, within the bound.
  bool Settles() {
    const size_t reads = machine().keyboard().empty_reads();
    return machine().RunUntil(
        [&] {
          return machine().keyboard().unread_keys() == 0 && board().Find<board::PointerInput>()->IsDrained() &&
                 machine().keyboard().empty_reads() > reads;
        },
        kMostMsPerEvent);
  }

  std::mt19937_64 random_;
  std::vector<sim::VariableStore::Entry> initial_;
  size_t starts_ = 0;
  size_t pool_ = 0;                          // At the start of setup's second visit.
  Origins baseline_;                         // The pool then, by origin.
  std::map<std::u16string, size_t> stored_;  // The variables' sizes then, by name.
};

TEST_F(RandomInput, NoCrashHangLeakOrStalePixel) {
  const uint64_t seed = FromEnvironment("VANTREL_SEED", std::random_device()());
  const uint64_t events = FromEnvironment("VANTREL_EVENTS", kShortRun);
  std::printf("random input: %" PRIu64 " events from VANTREL_SEED=%" PRIu64 "\n", events, seed);
  random_.seed(seed);
  initial_ = machine().variables().entries();
  StartAfresh();
  bool leak_check_due = false;
  size_t leak_checks = 0;
  for (uint64_t event = 1; event <= events; ++event) {
    SCOPED_TRACE("event " + std::to_string(event) + " of seed " + std::to_string(seed));
    if (event % kEventsPerProgressLine == 0) std::printf("random input: %" PRIu64 " events\n", event);
    OneEvent();
    const bool settled = Settles();
    // A person is sometimes quick, and sometimes waits for an animation to end.
    machine().RunFor(Pick(4) == 0 ? Pick(kLongestPauseMs) : Pick(kShortestPauseMs));
    if (machine().state() != sim::RunState::kRunning || !IsInSetup()) {
      StartAfresh();
      continue;
    }
    ASSERT_TRUE(settled) << "the driver was still busy after " << kMostMsPerEvent << " ms";
    if (event % kEventsPerScreenCheck == 0) ASSERT_TRUE(MatchesFullRepaint()) << "a stale pixel";
    // Setup is left from its main loop, so the visit ends when no dialog waits for an answer.
    leak_check_due = leak_check_due || event % kEventsPerVisit == 0;
    if (leak_check_due && !session().navigator().IsModal()) {
      ExpectNoLeak();
      leak_check_due = false;
      ++leak_checks;
    }
  }
  Settle(kSlideMs);
  EXPECT_TRUE(MatchesFullRepaint()) << "a stale pixel";

  // Leaving setup and coming back, through the boot options that fail, gives back all that the visit took.
  for (int tries = 0; tries < 10 && session().navigator().IsModal(); ++tries) Press({SCAN_ESC});
  if (!session().navigator().IsModal()) {
    ExpectNoLeak();
    ++leak_checks;
  }
  std::printf("random input: %zu starts, %zu visits measured\n", starts_, leak_checks);
}

}  // namespace
}  // namespace vantrel::app
