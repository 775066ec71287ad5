// Measures the graphical setup on the simulated board, and prints a key and its figure on each line for scripts/bench.

#include <malloc.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <random>

#include "app/advanced/advanced_page.h"
#include "app/core/question_walk.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/control_value.h"
#include "platform/protocol.h"
#include "platform/uefi/form_browser.h"
#include "tests/simulator/network/network_card.h"
#include "tests/support/download_site.h"
#include "tests/support/setup_test.h"
#include "update/net/connection.h"

namespace vantrel::app {
namespace {

constexpr int kSamples = 9;

double Seconds(const Action& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(const std::function<double()>& sample) {
  std::vector<double> samples(kSamples);
  std::ranges::generate(samples, sample);
  std::ranges::sort(samples);
  return samples[kSamples / 2];
}

void Report(const char* key, double figure) { std::printf("figure %s %.1f\n", key, figure); }

// In units of one memcpy of the frame, which makes figures from different computers comparable.
void ReportCopies(const char* key, double seconds) {
  constexpr size_t kFrameBytes = size_t{1024} * 768 * 4;
  const ByteVector from(kFrameBytes, 1);
  ByteVector to(kFrameBytes);
  void* (*volatile copy)(void*, const void*, size_t) = std::memcpy;
  Report(key, seconds / Median([&] { return Seconds([&] { copy(to.data(), from.data(), kFrameBytes); }); }));
}

class SetupBench : public SetupTest {
 protected:
  void EnterAdvancedPage() {
    EnterSetup();
    if (!session().IsShowing<AdvancedPage>()) Press({SCAN_F7});
    Settle(kSlideMs);
  }
  void Show(engine::PageIndex page) {
    machine().Call([&] { session().Get<AdvancedPage>().ShowFormPage(page); });
  }
  engine::Page& LongestPage() {
    return *std::ranges::max_element(driver().engine.tables.pages(), {},
                                     [](const engine::Page& page) { return page.controls.size(); });
  }
  // The rows of the longest page are greyed until this is on.
  void EnableVoltageCurve() {
    engine::Engine& engine = driver().engine;
    for (const auto& question : ListQuestions(engine, {})) {
      const EFI_STRING_ID prompt = engine::Opcode(question->opcode()).U16(engine::field::kPrompt);
      if (session().String(question->handle, prompt) != u"Custom Voltage Curve") continue;
      engine::WriteWorkingValueIfChanged(engine, *question, BytesOf(uint8_t{1}));
    }
  }
  size_t Blts() { return machine().display().counts().blts; }

  // From the input to the end of the first frame, or the dearest frame of the animation that follows.
  double DearestFrame(const Action& input) {
    const size_t before = Blts();
    double dearest = Seconds([&] {
      input();
      EXPECT_TRUE(machine().RunUntil([&] { return Blts() != before; }, kSlideMs));
    });
    for (uint64_t ms = 0; ms < kSlideMs; ++ms) dearest = std::max(dearest, Seconds([&] { Settle(1); }));
    return dearest;
  }
  double MoveDown() {
    return DearestFrame([&] { machine().Press({SCAN_DOWN}); });
  }

  // Opens the longest page, with its rows repeated, in a new run.
  double Open(int repeats) {
    EnterAdvancedPage();
    engine::Page& page = LongestPage();
    machine().Call([&] {
      EnableVoltageCurve();
      const auto rows = page.controls;
      for (int i = 1; i < repeats; ++i) {
        for (const auto& row : rows) page.controls.push_back(std::make_shared<engine::Control>(*row));
      }
    });
    return DearestFrame([&] { Show(page.index); });
  }

  // Counts from the millisecond in which the run begins, so the end of POST is in it too.
  double Enter() {
    machine().AllowLeaks();
    machine().variables().SetAs<uint64_t>(Variable{u"OsIndications", EFI_GLOBAL_VARIABLE}, 1);
    EXPECT_EQ(RestartBoard(), EFI_SUCCESS);
    double seconds = Seconds([&] { StartBootPhase(); });
    while (!driver().engine.state.setup_ui_running) seconds = Seconds([&] { Settle(1); });
    return seconds + Seconds([&] {
             EXPECT_TRUE(machine().RunUntil([&] { return IsInSetup(); }));
             Settle();
           });
  }
};

TEST_F(SetupBench, Drawing) {
  Open(1);
  Press({SCAN_DOWN});
  ReportCopies("select_copies", Median([&] {
                 const double seconds = MoveDown();
                 Press({SCAN_UP});
                 return seconds;
               }));
  constexpr int kRowsPastTheFirstScreen = 20;
  Press({SCAN_DOWN}, kRowsPastTheFirstScreen);
  ReportCopies("scroll_copies", Median([&] { return MoveDown(); }));
  const Action invalidate = [&] { machine().Call([&] { session().runtime().root().Invalidate(); }); };
  ReportCopies("repaint_copies", Median([&] { return DearestFrame(invalidate); }));

  const size_t before = Blts();
  machine().Call([&] {
    for (int pass = 0; pass < 1000; ++pass) session().runtime().events().RunSinglePass();
  });
  Report("idle_blits", static_cast<double>(Blts() - before));
}

TEST_F(SetupBench, Opening) {
  const double once = Median([&] { return Open(1); });
  ReportCopies("open_copies", once);
  Report("open_growth", Median([&] { return Open(10); }) / once);
  ReportCopies("entry_copies", Median([&] { return Enter(); }));
}

TEST_F(SetupBench, PeakPool) {
  size_t board_bytes = 0;
  BeforeDriver([&](board::Board&) {
    board_bytes = machine().heap().bytes();
    machine().heap().ResetPeak();
  });
  EnterAdvancedPage();
  for (engine::PageIndex page = 1; page < driver().engine.tables.pages().size(); ++page) {
    if (!driver().engine.tables.pages()[page].present()) continue;
    Show(page);
    Settle(kSlideMs);
  }
  Report("peak_pool_mib", static_cast<double>(machine().heap().peak_bytes() - board_bytes) / (1 << 20));
}

TEST_F(SetupBench, Leak) {
  machine().AllowLeaks();
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  EFI_HII_HANDLE forms = machine().Call([&] {
    driver().engine.forms.BuildFormTables();
    EFI_HII_HANDLE handle = LongestPage().handle;
    driver().engine.SetupEngineCleanup(EFI_SUCCESS);
    return handle;
  });
  double after_second = 0;
  for (int run = 1; run <= 100; ++run) {
    machine().Start([&] {
      auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
      browser->SendForm(browser, &forms, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(machine().RunUntil([&] { return IsInSetup(); }));
    Settle();
    session().Leave();
    ASSERT_EQ(machine().RunToEnd(), sim::RunState::kIdle);
    if (run == 2) after_second = static_cast<double>(machine().heap().bytes());
  }
  Report("leak_bytes", static_cast<double>(machine().heap().bytes()) - after_second);
}

using update::ByDhcp;
using update::Connection;

// From the index to the unzipped image, over a simulated network with the link already up.
double FetchSeconds(size_t image_bytes) {
  sim::Lan lan;
  ByteVector image(image_bytes);
  std::generate(image.begin(), image.end(), std::minstd_rand());  // deflate cannot shrink it
  sim::PublishImage(lan, 2100, image);
  sim::Machine machine;
  machine.Attach<sim::NetworkCard>(std::ref(machine), std::ref(lan));
  Connection connection(machine.image_handle());
  EXPECT_EQ(machine.Call([&] { return connection.Connect(ByDhcp{}); }), EFI_SUCCESS);
  return Seconds([&] {
    const auto update = machine.Call([&] { return connection.FindUpdate(); });
    ASSERT_TRUE(update && *update);
    EXPECT_TRUE(machine.Call([&] { return connection.Download(**update); }));
  });
}

TEST(DownloadBench, Growth) {
  // Firmware pool is memory at hand, whereas the host maps each block above 32 MiB afresh and faults its pages in.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  constexpr size_t kMiB = size_t{1} << 20;
  const double small = Median([] { return FetchSeconds(4 * kMiB); });
  Report("download_growth", Median([] { return FetchSeconds(32 * kMiB); }) / small);
}

}  // namespace
}  // namespace vantrel::app
