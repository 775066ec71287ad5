/*
 * Runs setup on a simulated machine against a form package whose answers live in one variable,
 * then checks both the rows on screen and the bytes stored. The fixture seeds that variable,
 * publishes the package and opens its form; tests act by keys and clicks, or stand in for the
 * driver by setting a question's callback. Saved() ends a test's editing, since it saves through
 * the prompt before it reads the store.
 */
#include "app/advanced/advanced_page.h"
#include "board/variable_form_set.h"
#include "tests/app/forms/rows_data.h"
#include "tests/app/forms/rows_ids.h"
#include "tests/support/setup_test.h"

namespace vantrel::app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;
namespace rows = fixtures::rows;
namespace store = rows::store::rows;

// A driver's form with a row of each kind that the board's own forms lack.
class QuestionRows : public SetupTest {
 protected:
  static constexpr Variable kStore{store::kName, store::kGuid};

  void SetUp() override {
    ByteVector values(store::kSize);
    // Multi-byte values are little-endian: 0xFE, 0xFF at offset 2 reads as -2, and 0xE4, 0x07 at
    // offset 16 as the year 2020, followed by month 2 and day 29.
    CopyBytes(values, ByteVector{77, 77, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0xE4, 0x07, 2, 29});
    values[store::kPaceOffset] = 11;
    machine().variables().Set(kStore, values);
    EnterSetup();
    if (!session().IsShowing<AdvancedPage>()) Press({SCAN_F7});
    machine().Attach<board::VariableFormSet>();
    ASSERT_EQ(machine().Call([&] { return card().Publish(rows::kPackageList); }), EFI_SUCCESS);
    Click("Advanced");
    Choose("Test Rows");
  }

  board::VariableFormSet& card() { return machine().Get<board::VariableFormSet>(); }
  // The callback answers only kChanging and reports the other actions as unsupported. It holds its
  // own copy of `answer`, because it runs after this function has returned.
  void Answer(EFI_QUESTION_ID question, std::function<EFI_STATUS(EFI_IFR_TYPE_VALUE&)> answer) {
    machine().Call([&] {
      card().OnQuestion(question, [answer](BrowserAction action, EFI_IFR_TYPE_VALUE* value, BrowserActionRequest*) {
        return action == BrowserAction::kChanging ? answer(*value) : EFI_UNSUPPORTED;
      });
    });
  }
  // Once a reset has been recorded the keys are skipped, so a later call just reads the variable.
  ByteVector Saved(size_t offset, size_t size) {
    if (!machine().reset_type()) {
      Press({SCAN_F10});
      Type(u"\r");
    }
    return ToVector(Bytes(machine().variables().Get(kStore).value()).subspan(offset, size));
  }
};

// Both rows start at 77, which neither offers. Stray falls back to its smallest option, 4, and
// Defaulted to its default, 9; the corrected values are saved although nobody edited them.
TEST_F(QuestionRows, AValueThatIsNoOptionBecomesTheDefaultOrElseTheSmallest) {
  EXPECT_EQ(ValueOf("Stray"), "Four");
  EXPECT_EQ(ValueOf("Defaulted"), "Nine");
  EXPECT_THAT(Saved(0, 2), ElementsAre(4, 9));
}

// 300 is 0x012C, stored as 2C 01. Wide takes hexadecimal digits, and its AB lands in the fifth
// byte, so handling only 32 bits would lose it.
TEST_F(QuestionRows, NumbersKeepTheirSignAndAllTheirBytes) {
  EXPECT_EQ(ValueOf("Signed"), "-2");
  FocusRow("Signed");
  Type(u"300\r");
  FocusRow("Wide");
  Type(u"ab00000001\r");
  EXPECT_THAT(Saved(2, 10), ElementsAre(0x2C, 1, 1, 0, 0, 0, 0xAB, 0, 0, 0));
}

// Picking the third option for the first place swaps the two elements: 1, 2, 3 becomes 3, 2, 1.
// The trailing 0 stays put.
TEST_F(QuestionRows, AnElementOfAnOrderedListTradesPlaces) {
  Choose("Order #1");
  Press({SCAN_DOWN}, 2);
  Type(u"\r");
  EXPECT_EQ(ValueOf("Order #3"), "Red");
  EXPECT_THAT(Saved(12, 4), ElementsAre(3, 2, 1, 0));
}

TEST_F(QuestionRows, ADateWithStorageOfItsOwnLeavesTheClockAlone) {
  Choose("Day");
  Press({SCAN_UP});
  Type(u"\r");
  EFI_TIME now{};
  EXPECT_EQ(machine().Call([&] { return RuntimeServices().GetTime(&now, nullptr); }), EFI_SUCCESS);
  // The stored year is 2020, so a date row that wrote to the clock would show up here.
  EXPECT_EQ(now.Year, 2024);
  EXPECT_THAT(Saved(16, 4), ElementsAre(0xE4, 0x07, 2, 1));  // The day goes round within its month.
}

TEST_F(QuestionRows, ARefreshTakesNewsFromTheStoreAndTheDriverButKeepsAChoice) {
  FocusRow("Kept");
  Type(u"\r");
  EXPECT_TRUE(driver().engine.state.reset_needed);
  // This copy still has the old Kept byte, as the choice is not saved yet. Writing it back checks
  // that a refresh does not overwrite the pending choice.
  ByteVector values = machine().variables().Get(kStore).value();
  values[store::kCounterOffset] = 42;
  machine().variables().Set(kStore, values);
  Answer(rows::question::kPolled, [](EFI_IFR_TYPE_VALUE& value) {
    value.u8 = 1;
    return EFI_SUCCESS;
  });
  Settle(2000);
  EXPECT_EQ(ValueOf("Counter"), "42");
  EXPECT_EQ(ValueOf("Polled"), "Busy");
  EXPECT_THAT(Saved(store::kKeptOffset, 1), ElementsAre(1));
}

TEST_F(QuestionRows, ALinkIsFollowedUnlessItsDriverRefuses) {
  Answer(rows::question::kGuarded, [](EFI_IFR_TYPE_VALUE&) { return EFI_ACCESS_DENIED; });
  Choose("Guarded");
  EXPECT_THAT(Texts(), Not(Contains("Inside")));
  // An unsupported callback counts as no objection, unlike EFI_ACCESS_DENIED, so the link opens.
  Answer(rows::question::kGuarded, [](EFI_IFR_TYPE_VALUE&) { return EFI_UNSUPPORTED; });
  Choose("Guarded");
  EXPECT_THAT(Texts(), Contains("Inside"));
}

// A driver answers a change in a submenu with a request to the browser.
struct ActionCase {
  BrowserActionRequest request;
  std::string_view confirmation;  // the title of the dialog in which the user agrees; empty for none
  uint8_t stored;
  std::string_view shown;  // the form that is left on the screen
};

class BrowserActions : public QuestionRows, public testing::WithParamInterface<ActionCase> {};

TEST_P(BrowserActions, AreCarriedOut) {
  const ActionCase& expected = GetParam();
  Choose("Guarded");
  machine().Call([&] {
    card().OnQuestion(rows::question::kMode,
                      [&](BrowserAction action, EFI_IFR_TYPE_VALUE*, BrowserActionRequest* request) {
                        // The request is made only at kChanged; the earlier kChanging call just
                        // succeeds, which lets the new value through.
                        if (action == BrowserAction::kChanged) *request = expected.request;
                        return EFI_SUCCESS;
                      });
  });
  Choose("Mode");
  Press({SCAN_DOWN});
  Type(u"\r");
  const bool confirmed = !expected.confirmation.empty();
  if (confirmed) {
    ASSERT_TRUE(Find(expected.confirmation)) << testing::PrintToString(Texts());
    Type(u"\r");
  }
  // Read directly rather than through Saved(), whose F10 could store a choice that the request
  // should have dropped.
  EXPECT_EQ(machine().variables().Get(kStore).value()[store::kModeOffset], expected.stored);
  if (expected.request == BrowserActionRequest::kReset) EXPECT_TRUE(machine().reset_type());
  if (confirmed) {
    EXPECT_FALSE(IsInSetup() && session().IsShowing<AdvancedPage>());
  } else {
    EXPECT_THAT(Texts(), Contains(std::string(expected.shown)));
    // Applying keeps the row at On, while discarding must also turn the visible row back to Off.
    if (expected.shown == "Inside") EXPECT_EQ(ValueOf("Mode"), expected.stored ? "On" : "Off");
  }
}

INSTANTIATE_TEST_SUITE_P(Requests, BrowserActions,
                         testing::Values(ActionCase{BrowserActionRequest::kReset, "Reset Without Saving", 0, ""},
                                         ActionCase{BrowserActionRequest::kSubmit, "Save & Exit Setup", 1, ""},
                                         ActionCase{BrowserActionRequest::kExit, "Exit Without Saving", 0, ""},
                                         ActionCase{BrowserActionRequest::kFormSubmitExit, "", 1, "Stray"},
                                         ActionCase{BrowserActionRequest::kFormDiscardExit, "", 0, "Stray"},
                                         ActionCase{BrowserActionRequest::kFormApply, "", 1, "Inside"},
                                         ActionCase{BrowserActionRequest::kFormDiscard, "", 0, "Inside"}));

TEST_F(QuestionRows, AnActionThatItsConditionHidesIsStillCalledAtEachRefresh) {
  int calls = 0;
  Answer(rows::question::kPulse, [&calls](EFI_IFR_TYPE_VALUE&) {
    ++calls;
    return EFI_SUCCESS;
  });
  Settle(3000);
  EXPECT_THAT(Texts(), Not(Contains("Pulse")));
  // Two calls show repetition, which a single call on opening the form would not.
  EXPECT_GE(calls, 2);
}

}  // namespace
}  // namespace vantrel::app
