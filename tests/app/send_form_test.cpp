/*
 * Opens a single driver's forms through the form browser protocol, ten times on each of two screen
 * sizes. SetUp starts the board and finds the card's handle by its title; each run then pairs
 * SendForm with Leave, and the test compares the page size, the POST services and the resources in
 * use.
 */
#include <cstring>

#include "platform/protocol.h"
#include "platform/protocols/post_services.h"
#include "platform/result.h"
#include "platform/uefi/form_browser.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::Not;

// Another driver has its forms shown, on a display that has only the mode of the parameter.
class SendFormTest : public SetupTest, public testing::WithParamInterface<sim::Display::Mode> {
 protected:
  void SetUp() override {
    machine().AllowLeaks();
    machine().display().SetModes({GetParam()});
    ASSERT_EQ(StartBoard(), EFI_SUCCESS);
    machine().Call([this] { FindCard(); });
    ASSERT_TRUE(card_);
  }

  void FindCard() {
    engine::Engine& engine = driver().engine;
    ASSERT_EQ(engine.forms.BuildFormTables(), EFI_SUCCESS);
    for (const engine::Page& page : engine.tables.pages()) {
      // The title must be read before the clean-up below; only the handle is kept for the runs.
      if (page.present() && engine.strings.GetHiiString(page.handle, page.title) == kCardTitle) card_ = page.handle;
    }
    IgnoreStatus(engine.SetupEngineCleanup(EFI_SUCCESS), "the clean-up hands back the status it is given");
  }

  void SendForm() {
    // Cleared so that the success of an earlier run cannot pass for this one's. The call returns
    // only when the forms are closed, long after this method, so its result goes to a member and
    // Leave checks it.
    status_.reset();
    machine().Start([this] {
      auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
      status_ = browser->SendForm(browser, &card_, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(machine().RunUntil([this] { return IsInSetup(); }));
    Settle();
  }

  void Leave() {
    Press({SCAN_ESC});
    Type(u"\r");
    ASSERT_EQ(machine().RunToEnd(), sim::RunState::kIdle);
    EXPECT_EQ(status_, EFI_SUCCESS);
  }

  static constexpr TextView kCardTitle = u"Corvan Storage Accelerator";
  EFI_HII_HANDLE card_ = nullptr;
  std::optional<EFI_STATUS> status_;
};

TEST_P(SendFormTest, TenRunsDrawToScaleAndLeaveNothingBehind) {
  const POST_SERVICES_PROTOCOL& services = *LocateProtocol<POST_SERVICES_PROTOCOL>();
  const POST_SERVICES_PROTOCOL original = services;
  std::optional<sim::Usage> usage;
  for (int run = 0; run < 10; ++run) {
    SCOPED_TRACE(run);
    // A failed ASSERT leaves only the helper it stands in; this wrapper ends the test too.
    ASSERT_NO_FATAL_FAILURE(SendForm());
    EXPECT_THAT(Texts(), Contains("Attach Enclosure"));
    EXPECT_THAT(Texts(), Not(Contains("System Language")));
    const gui::CView& page = session().navigator().current()->root().view();
    EXPECT_EQ(page.GetWidth(), GetParam().width);
    EXPECT_EQ(page.GetHeight(), GetParam().height);
    // A lit pixel in the last corner shows that the drawing reaches the edges of the larger mode
    // as well.
    EXPECT_NE(machine().display().At(GetParam().width - 1, GetParam().height - 1), 0u);

    ASSERT_NO_FATAL_FAILURE(Leave());
    // Compares the live table byte by byte with the copy from before the first run, so a function
    // pointer left replaced is noticed.
    EXPECT_EQ(std::memcmp(&services, &original, sizeof(original)), 0);
    // The first run builds what stays for the whole boot, such as the POST screen.
    if (!usage) usage = machine().usage();
    EXPECT_EQ(machine().usage(), *usage);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SendFormTest,
                         testing::Values(sim::Display::Mode{1024, 768}, sim::Display::Mode{1920, 1080}));

}  // namespace
}  // namespace vantrel::app
