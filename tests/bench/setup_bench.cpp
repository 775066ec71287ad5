// Measures the graphical setup on the simulated board, and prints a key and its figure on each line for scripts/bench.

#include <malloc.h>

#include <climits>
#include <cstring>
#include <ctime>
#include <optional>
#include <random>

#include "app/advanced/advanced_page.h"
#include "app/core/question_walk.h"
#include "app/easy/easy_page.h"
#include "board/flash/flash_service.h"
#include "engine/ifr/accessors.h"
#include "engine/questions/control_value.h"
#include "platform/board_settings.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "platform/protocol.h"
#include "platform/result.h"
#include "platform/uefi/form_browser.h"
#include "tests/simulator/heap.h"
#include "tests/simulator/network/network_card.h"
#include "tests/support/download_site.h"
#include "tests/support/host_file.h"
#include "tests/support/setup_test.h"
#include "update/net/connection.h"

namespace vantrel::app {
namespace {

constexpr int kSamples = 9;

// The processor time of this thread, which runs the whole machine: on a busy computer it stays close to what the
// time on the clock would be on an idle one.
double Now() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Without the simulator's account of the pool, which would otherwise take a good part of the time.
double Seconds(const Action& work) {
  sim::Heap::Get().Pause();
  const double start = Now();
  work();
  const double end = Now();
  sim::Heap::Get().Resume();
  return end - start;
}

double Median(std::vector<double> samples) {
  std::ranges::sort(samples);
  const size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

double Median(const std::function<double()>& sample) {
  std::vector<double> samples(kSamples);
  std::ranges::generate(samples, sample);
  return Median(std::move(samples));
}

void Report(const char* key, double figure) { std::printf("figure %s %.2f\n", key, figure); }

// One memcpy of the frame, which makes figures from different computers comparable: samples of it taken before and
// after the samples of the work, so that a change of the computer's load in between is shared.
class CopyUnit {
 public:
  CopyUnit() { Sample(); }
  double Copies(double seconds) {
    Sample();
    return seconds / Median(samples_);
  }

 private:
  void Sample() {
    constexpr size_t kFrameBytes = size_t{1024} * 768 * 4;
    const ByteVector from(kFrameBytes, 1);
    ByteVector to(kFrameBytes);
    void* (*volatile copy)(void*, const void*, size_t) = std::memcpy;
    for (int i = 0; i < kSamples; ++i) {
      samples_.push_back(Seconds([&] { copy(to.data(), from.data(), kFrameBytes); }));
    }
  }
  std::vector<double> samples_;
};

// The median of the samples, in copies.
void ReportCopies(const char* key, const std::function<double()>& sample) {
  CopyUnit unit;
  const double seconds = Median(sample);
  Report(key, unit.Copies(seconds));
}

// Before the machine, which refers to it.
struct Site {
  sim::Lan lan;
};

class SetupBench : protected Site, public SetupTest {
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
  const engine::Control* FindQuestion(std::u16string_view prompt) {
    engine::Engine& engine = driver().engine;
    for (const auto& question : ListQuestions(engine, {})) {
      const EFI_STRING_ID id = engine::Opcode(question->opcode()).U16(engine::field::kPrompt);
      if (session().String(question->handle, id) == prompt) return question.get();
    }
    return nullptr;
  }
  // The rows of the longest page are greyed until this is on. They share one help text, so every other row gets that
  // of the switch: each move of the selection then redraws the help too, as it does on most pages.
  void PrepareLongestPage() {
    const engine::Control* curve = FindQuestion(u"Custom Voltage Curve");
    ASSERT_TRUE(curve);
    EXPECT_EQ(engine::WriteWorkingValueIfChanged(driver().engine, *curve, BytesOf(uint8_t{1})), EFI_SUCCESS);
    bool odd = false;
    for (const auto& row : LongestPage().controls) {
      if (row->type == engine::ControlType::kNumeric && (odd = !odd)) row->help = curve->help;
    }
  }
  size_t Blts() { return machine().display().counts().blts; }
  // Closes whatever stands over the main page.
  void LeaveDialogs() {
    for (int i = 0; i < 3 && session().navigator().current() != session().navigator().main_page(); ++i) {
      Press({SCAN_ESC});
      Settle(kSlideMs);
    }
  }
  bool WaitFor(std::string_view text) {
    const auto shown = [&] {
      return std::ranges::any_of(Texts(), [&](const std::string& shown) { return shown.find(text) != shown.npos; });
    };
    for (int i = 0; i < 200 && !shown(); ++i) Settle(250);
    return shown();
  }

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
  // What the input sets off ends with the last Blt before a stillness longer than any pause between two frames. The
  // whole wait, from the input to that Blt, reads the clock only at each Blt: a reading at each millisecond would
  // add its own cost a hundred times over.
  static constexpr uint64_t kStillMs = 50;
  double WholeWait(const Action& input) {
    double last_blt = 0;
    machine().display().set_on_blt([&](const sim::Display::Area&) { last_blt = Now(); });
    sim::Heap::Get().Pause();
    size_t blts = Blts();
    const double start = Now();
    input();
    EXPECT_TRUE(machine().RunUntil([&] { return Blts() != blts; }, kSlideMs));
    for (uint64_t still = 0; still < kStillMs; ++still) {
      blts = Blts();
      Settle(1);
      if (Blts() != blts) still = 0;
    }
    sim::Heap::Get().Resume();
    machine().display().set_on_blt(nullptr);
    return last_blt - start;
  }
  // The dearest millisecond of that wait, the first frame's wait included.
  double DearestWait(const Action& input) {
    size_t blts = Blts();
    double dearest = Seconds([&] {
      input();
      EXPECT_TRUE(machine().RunUntil([&] { return Blts() != blts; }, kSlideMs));
    });
    for (uint64_t still = 0; still < kStillMs; ++still) {
      blts = Blts();
      const double slice = Seconds([&] { Settle(1); });
      if (Blts() == blts) continue;
      still = 0;
      dearest = std::max(dearest, slice);
    }
    return dearest;
  }
  // What any repaint costs at least on this computer: `frame`, of the screen's size, filled with one colour and sent
  // whole, through the canvas and the screen's surface that the renderer uses, with nothing drawn on it.
  double FillAndSend(Bitmap& frame) {
    return Seconds([&] {
      machine().Call([&] {
        Canvas(frame).FillRect(frame.Bounds(), kWhite);
        session().runtime().surface().Blit(frame, frame.Bounds());
      });
    });
  }
  double MoveDown() {
    return DearestFrame([&] { machine().Press({SCAN_DOWN}); });
  }

  // The longest page, with its rows repeated, in a new run, shown on the advanced page. The rows are added on the easy
  // page, before the advanced page is drawn: a driver's forms are read before setup shows them, and the screens on the
  // way to a page are drawn after, so that the open finds in the cache what those screens leave there.
  engine::Page& BuildLongestPage(int repeats) {
    EnterSetup(SetupMode::kEasy);
    EXPECT_TRUE(session().IsShowing<EasyPage>());
    engine::Page& page = LongestPage();
    machine().Call([&] {
      PrepareLongestPage();
      const auto rows = page.controls;
      for (int i = 1; i < repeats; ++i) {
        for (const auto& row : rows) page.controls.push_back(std::make_shared<engine::Control>(*row));
      }
    });
    Press({SCAN_F7});
    Settle(kSlideMs);
    EXPECT_TRUE(session().IsShowing<AdvancedPage>());
    return page;
  }
  double Open(int repeats) {
    engine::Page& page = BuildLongestPage(repeats);
    return DearestFrame([&] { Show(page.index); });
  }
  // The same page with a drop list before its first row, which is where the focus starts.
  engine::Page& BuildPageWithDropList(int repeats) {
    engine::Page& page = BuildLongestPage(repeats);
    const engine::Control* drop_list = FindQuestion(u"CPU Core Voltage");
    EXPECT_TRUE(drop_list && drop_list->type == engine::ControlType::kOneOf);
    if (drop_list) page.controls.insert(page.controls.begin(), std::make_shared<engine::Control>(*drop_list));
    Show(page.index);
    Settle(kSlideMs);
    return page;
  }
  // Chooses the drop list's next value with its key, from that key to the last Blt.
  double ChangeValue() {
    return WholeWait([&] { machine().Type(u"+"); });
  }

  // The pool that the page takes when it is shown.
  double PageBytes(int repeats) {
    engine::Page& page = BuildLongestPage(repeats);
    Settle(kSlideMs);
    const auto before = static_cast<double>(machine().heap().bytes());
    Show(page.index);
    Settle(kSlideMs);
    return static_cast<double>(machine().heap().bytes()) - before;
  }

  // From the start of the boot phase, which the request for setup cuts short, to the end of the easy page's first
  // frame. That frame holds the whole page, in one Blt of the whole screen: its cards are filled before they are first
  // drawn. The clock is read at that Blt, since the machine's next millisecond may hold work that follows the frame.
  double Enter() {
    machine().AllowLeaks();
    machine().variables().SetAs<uint64_t>(Variable{u"OsIndications", EFI_GLOBAL_VARIABLE}, 1);
    EXPECT_EQ(RestartBoard(), EFI_SUCCESS);
    double shown = 0;
    machine().display().set_on_blt([&](const sim::Display::Area&) {
      if (shown == 0 && IsInSetup() && session().IsShowing<EasyPage>()) shown = Now();
    });
    sim::Heap::Get().Pause();
    const double start = Now();
    StartBootPhase();
    EXPECT_TRUE(machine().RunUntil([&] { return shown != 0; }));
    sim::Heap::Get().Resume();
    machine().display().set_on_blt(nullptr);
    return shown - start;
  }
};

TEST_F(SetupBench, Drawing) {
  Open(1);
  Press({SCAN_DOWN});
  ReportCopies("select_copies", [&] {
    const double seconds = MoveDown();
    Press({SCAN_UP});
    return seconds;
  });
  constexpr int kRowsPastTheFirstScreen = 20;
  Press({SCAN_DOWN}, kRowsPastTheFirstScreen);
  {
    // Each sample scrolls twice, once for each figure.
    CopyUnit unit;
    std::vector<double> whole;
    std::vector<double> dearest;
    for (int i = 0; i < kSamples; ++i) {
      whole.push_back(WholeWait([&] { machine().Press({SCAN_DOWN}); }));
      dearest.push_back(DearestWait([&] { machine().Press({SCAN_DOWN}); }));
    }
    Report("scroll_copies", unit.Copies(Median(std::move(whole))));
    Report("scroll_frame_copies", unit.Copies(Median(std::move(dearest))));
  }
  const Action invalidate = [&] { machine().Call([&] { session().runtime().root().Invalidate(); }); };
  ReportCopies("repaint_copies", [&] { return DearestFrame(invalidate); });
  {
    std::optional<Bitmap> blank;
    machine().Call([&] { blank = Bitmap::Create(session().runtime().screen_size()).value_or(Bitmap{}); });
    ASSERT_FALSE(blank->Bounds().IsEmpty());
    ReportCopies("repaint_floor_copies", [&] { return FillAndSend(*blank); });
    machine().Call([&] { blank.reset(); });
    invalidate();
    Settle(kSlideMs);
  }

  // The main loop itself, on the main page, where only the clock and the readings change.
  EnterAdvancedPage();
  Settle(kSlideMs);
  const size_t before = Blts();
  constexpr uint64_t kIdleMs = 10'000;
  Settle(kIdleMs);
  Report("idle_blits", static_cast<double>(Blts() - before));
}

TEST_F(SetupBench, Opening) {
  // In pairs, so that the two sizes of each pair meet the same load on a shared computer.
  CopyUnit unit;
  std::vector<double> once;
  const double growth = Median([&] {
    once.push_back(Open(1));
    return Open(10) / once.back();
  });
  Report("open_copies", unit.Copies(Median(once)));
  Report("open_growth", growth);
  ReportCopies("open_20000_copies", [&] { return Open(100); });
  ReportCopies("entry_copies", [&] { return Enter(); });
}

TEST_F(SetupBench, Changing) {
  CopyUnit unit;
  BuildPageWithDropList(1);
  const auto before = FocusedRow();
  ASSERT_THAT(before, testing::Contains("CPU Core Voltage"));
  ChangeValue();
  ASSERT_NE(FocusedRow(), before) << "the value stayed";
  const double small = Median([&] { return ChangeValue(); });
  Report("change_copies", unit.Copies(small));
  BuildPageWithDropList(10);
  Report("change_growth", Median([&] { return ChangeValue(); }) / small);
}

// With the account of the pool, which the timings leave out.
TEST_F(SetupBench, PagePool) {
  const double rows = static_cast<double>(BuildLongestPage(1).controls.size());
  const double small = PageBytes(1);
  constexpr int kRepeats = 10;
  Report("page_kib_per_row", (PageBytes(kRepeats) - small) / (rows * (kRepeats - 1)) / 1024);
}

// Every page, the hot keys' pages, a save, an update from the stick and one from the network, each in a run of its own.
TEST_F(SetupBench, Tour) {
  machine().images().RegisterContent(
      ElementBytes(std::string_view("MZ flash_driver.efi")),
      [](EFI_HANDLE handle, EFI_SYSTEM_TABLE*) { return board::FlashService::StartDriver(handle); },
      sim::ImageKind::kDriver);
  machine().Attach<sim::NetworkCard>(std::ref(machine()), std::ref(lan));
  const ByteVector image = ReadHostFile("media/usb/BIOS/K770-2100.CAP");
  sim::PublishImage(lan, 2100, image);
  machine().AddDisk(sim::Bus::kUsb).files().Put(u"new.CAP", image);
  size_t board_bytes = 0;
  BeforeDriver([&](board::Board&) {
    board_bytes = machine().heap().bytes();
    machine().heap().ResetPeak();
  });
  size_t peak = 0;
  const auto end_run = [&] { peak = std::max(peak, machine().heap().peak_bytes() - board_bytes); };

  EnterSetup(SetupMode::kEasy);
  for (const uint16_t key : {SCAN_F8, SCAN_F7}) {
    Press({key});
    LeaveDialogs();
  }
  for (engine::PageIndex page = 1; page < driver().engine.tables.pages().size(); ++page) {
    if (!driver().engine.tables.pages()[page].present()) continue;
    Show(page);
    Settle(kSlideMs);
  }
  for (const uint16_t key : {SCAN_F1, SCAN_F2, SCAN_F3, SCAN_F4, SCAN_F5, SCAN_F6, SCAN_F9}) {
    Press({key});
    Settle(kSlideMs);
    LeaveDialogs();
    // The favourites are a main page of their own.
    if (!session().IsShowing<AdvancedPage>()) Press({SCAN_ESC});
  }
  ASSERT_TRUE(session().IsShowing<AdvancedPage>());
  machine().Call([&] { PrepareLongestPage(); });
  Press({SCAN_F10});
  Press({u'\r'});
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
  end_run();

  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  EnterSetup();
  Click("via Storage Devices(s)");
  Click("Next");
  Click("fs0:\\ [256 MB]");
  Press({u'\r'});
  ASSERT_TRUE(WaitFor("Do you want to read this file?"));
  Click("Yes");
  ASSERT_TRUE(WaitFor("Do you really want to update BIOS?"));
  Click("Yes");
  ASSERT_TRUE(WaitFor("Update successfully!"));
  Settle(6000);
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
  end_run();

  machine().variables().SetAs<uint8_t>(settings::kEnterQikUpdate, 1);
  BeforeDriver([](board::Board&) { EXPECT_EQ(settings::kNetworkStack.WriteAs(uint64_t{1}), EFI_SUCCESS); });
  EnterSetup();
  Click("via Internet");
  Click("Next");
  Click("DHCP");
  Click("DHCP");
  ASSERT_TRUE(WaitFor("K770-2100.zip"));
  Press({u'\r'});
  ASSERT_TRUE(WaitFor("Download successfully!"));
  Press({u'\r'});
  ASSERT_TRUE(WaitFor("Update successfully!"));
  Settle(6000);
  EXPECT_EQ(machine().reset_type(), EfiResetCold);
  end_run();

  Report("peak_pool_mib", static_cast<double>(peak) / (1 << 20));
  // UEFI promises 128 KiB. CI runs this tour under the sanitizers, whose larger frames leave a margin.
  constexpr size_t kStackBudget = size_t{64} << 10;
  EXPECT_LT(machine().processor().DeepestStack(), kStackBudget);
  Report("host_stack_kib", static_cast<double>(machine().processor().DeepestStack()) / 1024);
}

TEST_F(SetupBench, Leak) {
  machine().AllowLeaks();
  ASSERT_EQ(StartBoard(), EFI_SUCCESS);
  EFI_HII_HANDLE forms = machine().Call([&] {
    EXPECT_EQ(driver().engine.forms.BuildFormTables(), EFI_SUCCESS);
    EFI_HII_HANDLE handle = LongestPage().handle;
    IgnoreStatus(driver().engine.SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");
    return handle;
  });
  double after_second = 0;
  for (int run = 1; run <= 100; ++run) {
    machine().Start([&] {
      auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
      IgnoreStatus(browser->SendForm(browser, &forms, 1, nullptr, 0, nullptr, nullptr),
                   "the bench times the visit, which ends by a key whatever the browser answers");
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
